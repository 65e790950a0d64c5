/*
 * Shows the panel matching the ending read from the save at Start, and handles the screen's two
 * buttons. Both handlers call SaveDisplayAchievements before going on.
 */
#include "flow/EndGameResult.hpp"

#include "flow/GameManager.hpp"
#include "flow/SceneTransition.hpp"
#include "platform/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "progress/SaveSystem.hpp"
#include "stages/ScenesPath.hpp"

namespace pobbin {

void EndGameResult::Start() {
    ending = SaveSystem::GetEndingResult().ending;
    ShowPanels();
    if (firstSelection && GameManager::PlayingOnPC()) firstSelection->Select();
}

// Reapplied on each update, so a later change to ending still switches the panels.
void EndGameResult::Update() { ShowPanels(); }

// At most one panel is on; with None, all are off.
void EndGameResult::ShowPanels() {
    if (playedPanel) playedPanel->SetActive(ending == EndingResult::AllStages);
    if (rankedPanel) rankedPanel->SetActive(ending == EndingResult::AllStagesRanked);
    if (goldPanel) goldPanel->SetActive(ending == EndingResult::AllStagesGold);
}

void EndGameResult::OnResumeClick() {
    if (setMenuState) setMenuState(MenuState::StageSelection);
    SaveSystem::SaveDisplayAchievements();
    SceneTransition::GoTo(ScenesPath::MainMenu);
}

void EndGameResult::OnRateGameClick() {
    SaveSystem::SaveDisplayAchievements();
    if (openRatingPrompt) openRatingPrompt();
}

}  // namespace pobbin
