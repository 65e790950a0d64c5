#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/MenuState.hpp"
#include "core/Rank.hpp"
#include "input/IScreenInputsDisplay.hpp"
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
    // The world's last stage, with the next world open: the way on is that world's first stage.
    bool offerNextWorld = false;
    bool playingOnPC = false;
    std::string unsaved;  // why the progress could not be written ("the disk is full"), or empty
    // A stage outside the catalogue names itself: over the title, then the title (else World and Stage).
    std::string heading;
    std::string title;
    // The notifications this stage's end queued, in queue order: each is announced here once (the
    // stage selection page plays them again until the player has seen them there).
    std::vector<WorldUIEvent> notices;
};

// The stage's tutorial pages, as the game manager drives them.
class ITutorial {
public:
    virtual ~ITutorial() = default;
    virtual bool WasDisplayedOnThisRun() const = 0;
    virtual void Init() = 0;
    virtual SceneObject& pagesObject() = 0;
    virtual void NextPage() = 0;  // as Return turns it (the last page closes the tutorial)
};

// The in-stage HUD, as the game manager and the control type setup use it.
class IStageHud : public IScreenInputsDisplay {
public:
    virtual void SetStageDisplay(int stage, int world) = 0;
    virtual void SetStageTitle(const std::string& title) = 0;  // a stage outside the catalogue
    virtual void SetTutorialButton(ITutorial* tutorial) = 0;
    virtual void TogglePausePanel() = 0;  // closing it also restores normal time
    virtual bool pausePanelOpen() const = 0;
    // Opens the pause panel (unless it is open) and says on it that the gamepad was unplugged.
    virtual void PauseForLostGamepad() = 0;
    virtual void ShowResults(const StageResult& result) = 0;
};

// The level parameters every stage report carries.
struct LevelReport {
    std::string levelName;  // "<stage>-<world>"
    int stage = 0;
    int world = 0;
    Rank rank = Rank::None;
    // The counts a finish was made with, so the player's own history can show the fewest; -1 for
    // the reports that are no finish.
    int steps = -1;
    int jumps = -1;
};

// Where the game manager reaches the pieces that sit around a stage and come with later work: the
// ground look, the reports, awards, notifications and the menu (and scene loads in tests that record
// them instead). Each owner connects its hook while it exists; an unset hook is a piece the stage
// does not have, and that step is skipped.
struct GameManagerHooks {
    // Takes a scene load when no scene transition exists (tests record loads here); unset, the
    // scene is loaded straight away.
    static inline std::function<void(const std::string& sceneName)> transitionTo;
    // Hands the main camera to the run-wide background effects.
    static inline std::function<void()> handCameraToBackground;
    // Analytics: "level_start", "level_complete", "level_reset".
    static inline std::function<void(const std::string& eventName, const LevelReport& report)> reportLevel;
    // Grants the award of an ending reached for the first time.
    static inline std::function<void(EndingResult ending)> acquireGoalAward;
    // Whether a notification of that type is queued for the world.
    static inline std::function<bool(int world, WorldUIEvent::NotificationType type)> worldHasEvent;
    // The page the main menu opens on next.
    static inline std::function<void(MenuState state)> setMenuState;

    static void ResetForTests() {
        transitionTo = nullptr;
        handCameraToBackground = nullptr;
        reportLevel = nullptr;
        acquireGoalAward = nullptr;
        worldHasEvent = nullptr;
        setMenuState = nullptr;
    }
};

}  // namespace pobbin
