#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/IStageFlow.hpp"
#include "core/MenuState.hpp"
#include "core/Rank.hpp"
#include "flow/LevelReport.hpp"
#include "flow/StageResult.hpp"
#include "input/ScreenControlType.hpp"
#include "platform/Component.hpp"
#include "progress/WorldUIEvent.hpp"
#include "stages/ScenesPath.hpp"
#include "stages/WorldDataScriptableObject.hpp"

namespace pobbin {

class UnitMovement;

class GameEvent;
class IStageHud;
class ITutorial;
class LevelScriptableObject;
class PatternHandler;

// The stage's manager: starts the stage, records the result when the goal is reached, carries out
// the navigation the in-stage screens ask for, and keeps the state others consult before reacting.
class GameManager : public Component, public IStageFlow {
public:
    enum class GameState : std::int32_t { Tutorial = 0, Playing = 1, Outro = 2, Transition = 3 };

    // Authored.
    std::shared_ptr<const LevelScriptableObject> levelData;
    int numLevel = 0;  // by-convention mode only
    int world = 0;     // by-convention mode only
    Ref<ITutorial> tutorial;
    bool levelByConvention = false;

    GameState gameState = GameState::Tutorial;
    Ref<IStageHud> hudManager;  // handed over by the stage builder
    WorldDataScriptableObject* levels = nullptr;
    Ref<SceneObject> player;
    Ref<PatternHandler> patternHandler;  // the world's look; none on a stage drawn in its own colours
    bool levelEnded = false;  // set by the goal the moment the hero enters it
    // A stage played outside the catalogue (the daily stage), set before the scene starts: its result
    // goes to `record` instead of the progress record, nothing is unlocked, awarded or reported as a
    // catalogue stage, jumps are as `jumpsAllowed` says, and leaving goes to `sceneOnLeave`: the main
    // menu, opened on `menuOnLeave`, or the scene the stage was started from (the editor, for a test
    // play), so every way out of the stage (the pause's and the results' buttons, their back key)
    // goes back there.
    struct OutsideCatalogue {
        std::string hudTitle;  // short, for the HUD's corner: "Daily stage"
        std::string heading;   // over the results' title, e.g. "Daily stage, 2026-12-31"
        std::string title;     // the results' title: the stage's name
        std::function<Rank(Rank rank, int steps, int jumps)> record;  // answers the best medal held after it
        MenuState menuOnLeave = MenuState::Title;
        bool jumpsAllowed = true;
        std::string sceneOnLeave = ScenesPath::MainMenu;
    };
    std::optional<OutsideCatalogue> outsideCatalogue;
    // What sits around the stage, connected by its builder; an unset one is a piece the stage does
    // not have, and that step is skipped.
    // Takes a scene load when no scene transition exists (tests record loads here); unset, the scene
    // is loaded straight away.
    std::function<void(const std::string& sceneName)> transitionTo;
    std::function<void()> handCameraToBackground;  // to the run's background effects, at the start
    // Analytics: "level_start", "level_complete", "level_reset".
    std::function<void(const std::string& eventName, const LevelReport& report)> reportLevel;
    std::function<void(MenuState state)> setMenuState;  // the page the main menu opens on next
    GameEvent* LevelStarted = nullptr;
    GameEvent* LevelFinished = nullptr;
    // Raised (when declared) as the player leaves a stage for the menu; the advert pacing listens.
    static constexpr const char* LEVEL_LEFT_FOR_MENU = "LevelLeftForMenu";

    void Awake() override;
    void Start() override;
    void Update() override;

    bool JumpIsAllowed() const override;
    void SetPlayingState();
    void SetControlType() override;
    void SetControlType(ScreenControlType mobileControl);
    Rank GetCurrentRecord() const;
    void EndLevel() override;
    void SetLevelEnded() override { levelEnded = true; }

    void NextLevel();
    void PreviousLevel();
    void ResetLevel() override;
    void GoToMainMenu();
    void ExitGame();

    bool OnTutorial() const override { return gameState == GameState::Tutorial; }
    bool IsPlaying() const override { return gameState == GameState::Playing; }
    // The stage's tutorial pages are up: they stand between the opening show and play.
    bool TutorialPagesShown() const;
    // The moment a key press is taken: the hero idle, its keyboard controls on (the opening show is
    // over), and the stage in play where it has a manager.
    static bool TakesInput(const UnitMovement& hero, const GameManager* manager);
    static bool PlayingOnPC();
    // The stage builder hands its thresholds here; they come from the stage's own data instead.
    void SetLevelParameters(int moves, int jumps);

    // The stage being played: the catalogue's cursor, or (world, numLevel) by convention.
    StageIndex CurrentStage() const;
    // "Level" + world (none when 0 or less) + stage with at least two digits: Level205, Level07.
    static std::string ConventionSceneName(int world, int stage);
    // "<stage>-<world>", the name the stage reports carry.
    static std::string LevelName(int world, int stage);

private:
    void FindSceneParts();
    void SetUpBudget();
    void ApplyGroundLook();
    void EnterTutorialOrPlay();
    StageResult RecordResult(const StageIndex& stage, Rank rank, int steps, int jumps) const;
    StageResult RecordOutsideCatalogue(Rank rank, int steps, int jumps) const;
    void Report(const char* eventName, const StageIndex& stage, Rank rank, int steps = -1, int jumps = -1) const;
    void LoadLevel(const std::string& scene);
    void LoadFound(const SceneLookup& lookup);
    bool Navigating() const { return gameState == GameState::Transition; }
};

}  // namespace pobbin
