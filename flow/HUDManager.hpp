#pragma once
#include <string>
#include <memory>

#include "flow/IStageHud.hpp"
#include "flow/ITutorial.hpp"
#include "platform/Component.hpp"

namespace pobbin {

class Button;
class GameEvent;
class GameManager;
class Image;
class PlayerInterface;
class ResultsPanel;
class ScreenInputController;
class Sprite;
class Text;

// The stage's HUD: the title, the counters (PlayerInterface), the pause button and panel, the
// on-screen control layouts and the results panel. Every pause, restart, next-stage, menu and exit
// button of a stage lands here and goes on through the game manager.
class HUDManager : public Component, public IStageHud {
public:
    // Authored.
    Ref<SceneObject> pausePanel;
    Button* tutorialButton = nullptr;
    Image* pauseIcon = nullptr;  // swaps between the pause and the resume picture
    std::shared_ptr<Sprite> pauseSprite, resumeSprite;
    ResultsPanel* resultsPanel = nullptr;
    Text* stageDisplay = nullptr;
    Text* worldNameDisplay = nullptr;  // the world's name under the stage title
    PlayerInterface* playerInterface = nullptr;
    ScreenInputController* screenInputBase = nullptr;
    ScreenInputController* screenInputTilted = nullptr;
    Ref<SceneObject> pauseFirstSelection;  // selected when the panel opens
    Ref<SceneObject> lostGamepadNotice;    // on the pause panel while a pause is for an unplugged pad
    GameEvent* LeftTheSession = nullptr;
    GameEvent* PausedEvent = nullptr;
    GameEvent* UnpausedEvent = nullptr;

    Ref<GameManager> gameManager;  // handed over by the stage builder

    void SetStageDisplay(int stage, int world) override;
    void SetStageTitle(const std::string& title) override;
    void SetScreenInputs(bool tilted, ScreenInputReader* reader) override;
    void DeactivateScreenInputs() override;
    bool isPaused() const;
    bool pausePanelOpen() const override { return isPaused(); }
    void TogglePausePanel() override;
    void PauseForLostGamepad() override;
    void ShowResults(const StageResult& result) override;
    void SetTutorialButton(ITutorial* tutorial) override;

    // Button targets.
    void CallNextScene();
    void GoToMainMenu();
    void ExitGame();
    void RestartLevel();

    // "Stage <world> - <stage>".
    static std::string StageTitle(int stage, int world);

private:
    GameManager* Manager();
};

}  // namespace pobbin
