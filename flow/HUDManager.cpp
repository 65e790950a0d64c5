/*
 * Keeps the stage's HUD in step with play: titles, pause, on-screen control layouts and results.
 * The pause has no flag of its own: it is whether the pause panel is active, and the toggle
 * changes the panel, icon, time scale and button focus together. The game manager is looked up at
 * each call, so without one a button's navigation does nothing.
 */
#include "flow/HUDManager.hpp"

#include "core/GameEvent.hpp"
#include "flow/GameManager.hpp"
#include "flow/PlayerInterface.hpp"
#include "flow/ResultsPanel.hpp"
#include "input/ScreenInputController.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Time.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "stages/WorldDataScriptableObject.hpp"

namespace pobbin {

GameManager* HUDManager::Manager() {
    return gameManager.Get();
}

std::string HUDManager::StageTitle(int stage, int world) {
    return "Stage " + std::to_string(world) + " - " + std::to_string(stage);
}

// The plain title goes in first because SetStageTitle also lays out the counters; the message then
// replaces the text. The world is shown first although it is passed second: stage 5 of world 2
// reads "Stage 2 - 5".
void HUDManager::SetStageDisplay(int stage, int world) {
    SetStageTitle(StageTitle(stage, world));
    if (stageDisplay) stageDisplay->SetMessage("Stage {0} - {1}", {std::to_string(world), std::to_string(stage)});
    const WorldDataScriptableObject* catalogue = WorldDataScriptableObject::GetWorldData();
    // Worlds are numbered from 1, so world 1 reads entry 0; a number outside the catalogue leaves
    // the name as it was.
    if (worldNameDisplay && catalogue && world >= 1 && world <= catalogue->WorldCount())
        worldNameDisplay->text = catalogue->worlds[world - 1].Name();
}

void HUDManager::SetStageTitle(const std::string& title) {
    if (stageDisplay) stageDisplay->text = title;
    if (playerInterface) playerInterface->Setup();
}

void HUDManager::SetScreenInputs(bool tilted, ScreenInputReader* reader) {
    ScreenInputController* off = tilted ? screenInputBase : screenInputTilted;
    ScreenInputController* on = tilted ? screenInputTilted : screenInputBase;
    if (off) off->DeactivateInputs();
    if (on) on->ActivateScreenInputs(reader);
}

void HUDManager::DeactivateScreenInputs() {
    if (screenInputBase) screenInputBase->DeactivateInputs();
    if (screenInputTilted) screenInputTilted->DeactivateInputs();
}

bool HUDManager::isPaused() const { return pausePanel && pausePanel->activeSelf(); }

void HUDManager::TogglePausePanel() {
    GameManager* gm = Manager();
    // Closing needs play as much as opening does, so a press during the tutorial, the outro or a
    // transition changes nothing.
    if (!gm || !gm->IsPlaying() || !pausePanel) return;
    const bool pausing = !isPaused();
    pausePanel->SetActive(pausing);
    if (lostGamepadNotice) lostGamepadNotice->SetActive(false);  // a later pause has reasons of its own
    if (pauseIcon) pauseIcon->sprite = pausing ? resumeSprite : pauseSprite;
    if (GameEvent* e = pausing ? PausedEvent : UnpausedEvent) e->Raise();
    Time::timeScale = pausing ? 0.0f : 1.0f;
    if (EventSystem* events = EventSystem::current())
        events->SetSelectedGameObject(pausing && GameManager::PlayingOnPC() ? pauseFirstSelection.Get() : nullptr);
}

void HUDManager::PauseForLostGamepad() {
    if (!isPaused()) TogglePausePanel();
    // The toggle hides the notice, so it is shown only afterwards; the second check covers a
    // toggle that was refused.
    if (isPaused() && lostGamepadNotice) lostGamepadNotice->SetActive(true);
}

void HUDManager::ShowResults(const StageResult& result) {
    if (resultsPanel) resultsPanel->Show(result);
}

void HUDManager::SetTutorialButton(ITutorial* tutorial) {
    if (!tutorialButton) return;
    if (!tutorial) {
        tutorialButton->gameObject().SetActive(false);
        return;
    }
    // The listener keeps the bare pointer, so the tutorial must live as long as the button can be
    // clicked. Call this once per button: a second listener would toggle the pages straight back.
    tutorialButton->onClick.AddListener([tutorial] {
        if (EventSystem* events = EventSystem::current()) events->SetSelectedGameObject(nullptr);
        SceneObject& pages = tutorial->pagesObject();
        pages.SetActive(!pages.activeSelf());
        tutorial->Init();
    });
}

void HUDManager::CallNextScene() {
    if (GameManager* gm = Manager()) gm->NextLevel();
}

void HUDManager::GoToMainMenu() {
    if (LeftTheSession) LeftTheSession->Raise();
    if (GameManager* gm = Manager()) gm->GoToMainMenu();
}

void HUDManager::ExitGame() {
    if (GameManager* gm = Manager()) gm->ExitGame();
}

void HUDManager::RestartLevel() {
    if (GameManager* gm = Manager()) gm->ResetLevel();
}

}  // namespace pobbin
