#pragma once
#include <functional>
#include <string>

#include "core/Rank.hpp"
#include "menus/MenuState.hpp"
#include "progress/ResultsReport.hpp"
#include "progress/WorldUIEvent.hpp"

namespace pobbin {

class SceneObject;
class ScreenInputReader;

// What the results panel is handed when a stage ends.
struct StageResult {
    int world = 0;
    int stage = 0;
    Rank rank = Rank::None;  // reached this time
    Rank best = Rank::None;  // stored best, this result included
    int steps = 0;
    int jumps = 0;
    bool offerNextStage = false;
    bool playingOnPC = false;
};

// The stage's tutorial pages, as the game manager drives them.
class ITutorial {
public:
    virtual ~ITutorial() = default;
    virtual bool WasDisplayedOnThisRun() const = 0;
    virtual void Init() = 0;
    virtual SceneObject& pagesObject() = 0;
};

// The in-stage HUD, as the game manager and the control type setup use it.
class IStageHud {
public:
    virtual ~IStageHud() = default;
    virtual void SetStageDisplay(int stage, int world) = 0;
    virtual void SetTutorialButton(ITutorial* tutorial) = 0;
    virtual void TogglePausePanel() = 0;  // closing it also restores normal time
    virtual bool pausePanelOpen() const = 0;
    virtual void ShowResults(const StageResult& result) = 0;
    virtual void SetScreenInputs(bool tilted, ScreenInputReader* reader) = 0;
    virtual void DeactivateScreenInputs() = 0;
};

// The level parameters every stage report carries.
struct LevelReport {
    std::string levelName;  // "<stage>-<world>"
    int stage = 0;
    int world = 0;
    Rank rank = Rank::None;
};

// Where the game manager reaches the pieces that sit around a stage: the HUD, the scene transition,
// the ground look, the tutorial's hero controls, the reports, awards, notifications and the menu.
// Each owner connects its hook while it exists; an unset hook (or one answering null) is a piece
// the stage does not have, and that step is skipped.
struct GameManagerHooks {
    // The current HUD, or null.
    static inline std::function<IStageHud*()> hud;
    // Covers the screen and loads the scene; unset, the scene is loaded straight away.
    static inline std::function<void(const std::string& sceneName)> transitionTo;
    // Hands the main camera to the run-wide background effects.
    static inline std::function<void()> handCameraToBackground;
    // The hero's animation listener switching its input readers.
    static inline std::function<void(SceneObject& hero)> enableHeroControls;
    static inline std::function<void(SceneObject& hero)> disableHeroControls;
    // Analytics: "level_start", "level_complete", "level_reset".
    static inline std::function<void(const std::string& eventName, const LevelReport& report)> reportLevel;
    // Grants the award of an ending reached for the first time.
    static inline std::function<void(EndingResult ending)> acquireGoalAward;
    // Whether a notification of that type is queued for the world.
    static inline std::function<bool(int world, WorldUIEvent::NotificationType type)> worldHasEvent;
    // The page the main menu opens on next.
    static inline std::function<void(MenuState state)> setMenuState;

    static IStageHud* Hud() { return hud ? hud() : nullptr; }

    static void ResetForTests() {
        hud = nullptr;
        transitionTo = nullptr;
        handCameraToBackground = nullptr;
        enableHeroControls = nullptr;
        disableHeroControls = nullptr;
        reportLevel = nullptr;
        acquireGoalAward = nullptr;
        worldHasEvent = nullptr;
        setMenuState = nullptr;
    }
};

}  // namespace pobbin
