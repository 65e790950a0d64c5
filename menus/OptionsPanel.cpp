/*
 * Clears the player's progress behind a confirmation: the question's yes runs ResetSave, and the
 * result panel's button runs ResetScene. ResetSave clears the saved data first and then the values
 * held in memory, which would otherwise still show the old progress.
 */
#include "menus/OptionsPanel.hpp"

#include "flow/SceneTransition.hpp"
#include "menus/ConfirmationPanel.hpp"
#include "menus/MenuManager.hpp"
#include "menus/StageSelection.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "progress/AwardsList.hpp"
#include "progress/SaveSystem.hpp"
#include "progress/StaticDataManager.hpp"
#include "platform/ui/TextMessage.hpp"

namespace pobbin {

void OptionsPanel::ShowResetSavePanel() {
    if (!confirmationPanel) return;
    // The panel keeps this callback until the player answers, so it holds a Ref and does nothing
    // if the options are gone by then.
    Ref<OptionsPanel> self = this;
    confirmationPanel->SetQuestionPanel("Are you sure?", Translatable("<color=red> Deleted data cannot be recovered.</color>"),
                                        [self] {
                                            if (self) self->ResetSave();
                                        },
                                        true);
    confirmationPanel->SetResultsPanel("Save cleared successfully.", ResetScene, false);
    confirmationPanel->ShowQuestion();
}

void OptionsPanel::ResetSave() {
    if (resetSkinUnlocks) resetSkinUnlocks("Default");
    SaveSystem::ResetSave();
    StaticDataManager::UpdateTotalScore();
    StaticDataManager::UpdateWorldsList();
    StaticDataManager::worldsRanks() = {};
    StageSelection::SetCurrentWorld(1);
    AwardsList::ResetAwards();
}

void OptionsPanel::ResetScene() {
    // The state is static and outlives the reload, so without this the menu would come back on the
    // page it was left on.
    MenuManager::menuState = MenuState::Title;
    SceneTransition::GoTo(SceneManager::GetActiveScene().name());
}

}  // namespace pobbin
