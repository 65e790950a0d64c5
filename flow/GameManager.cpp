#include "flow/GameManager.hpp"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "core/GameEvent.hpp"
#include "core/LevelScriptableObject.hpp"
#include "core/RankingManager.hpp"
#include "core/UnitAnimationListener.hpp"
#include "core/UnitMovement.hpp"
#include "core/UnitResources.hpp"
#include "flow/IStageHud.hpp"
#include "flow/ITutorial.hpp"
#include "flow/SceneTransition.hpp"
#include "input/KeyboardInputReader.hpp"
#include "input/PlayerControlOptions.hpp"
#include "platform/Application.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/Object.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/ui/EventSystem.hpp"
#include "progress/SaveSystem.hpp"
#include "progress/StageCompletion.hpp"
#include "stages/PatternHandler.hpp"
#include "stages/ScenesPath.hpp"

namespace pobbin {

namespace {
constexpr int TARGET_FRAME_RATE = 60;
}  // namespace

void GameManager::Awake() { Application::targetFrameRate = TARGET_FRAME_RATE; }

bool GameManager::PlayingOnPC() { return !Application::isMobilePlatform; }

bool GameManager::TutorialPagesShown() const {
    return OnTutorial() && tutorial && tutorial->pagesObject().activeInHierarchy();
}

bool GameManager::TakesInput(const UnitMovement& hero, const GameManager* gm) {
    const auto* keys = hero.GetComponent<KeyboardInputReader>();
    return hero.playerState == UnitMovement::UnitState::Idle && keys && keys->isActiveAndEnabled() && (!gm || gm->IsPlaying());
}

void GameManager::SetLevelParameters(int, int) {}

StageIndex GameManager::CurrentStage() const {
    // A missing catalogue falls back to the authored numbers even when levelByConvention is false.
    if (levelByConvention || !levels) return {world, numLevel};
    return {levels->currentWorld, levels->currentLevel};
}

std::string GameManager::ConventionSceneName(int world, int stage) {
    // Sixteen characters hold any 32-bit stage number with its sign and terminator; the two digits
    // are a minimum width, not a limit.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", stage);
    return "Level" + (world > 0 ? std::to_string(world) : std::string()) + digits;
}

// The stage comes first: stage 5 of world 2 gives "5-2", the reverse of the order in the HUD's
// title.
std::string GameManager::LevelName(int world, int stage) { return std::to_string(stage) + "-" + std::to_string(world); }

// ---- scene start

void GameManager::Start() {
    FindSceneParts();
    SetUpBudget();
    levels = WorldDataScriptableObject::GetWorldData();
    if (!levels && !levelByConvention)
        Log::Error("flow", "GameManager: no catalogue (\"World Data\") is loaded; the stage is known by its "
                           "authored world and stage numbers only");
    if (Resources::HasPrefab("GlobalSoundSource")) Object::Instantiate("GlobalSoundSource");
    const StageIndex stage = CurrentStage();
    Report("level_start", stage, Rank::None);
    if (hudManager && outsideCatalogue)
        hudManager->SetStageTitle(outsideCatalogue->hudTitle);
    else if (hudManager)
        hudManager->SetStageDisplay(stage.level, stage.world);
    LevelStarted = GameEvent::GetEvent("LevelStarted");
    LevelFinished = GameEvent::GetEvent("LevelFinished");
    ApplyGroundLook();
    SetControlType();
    if (LevelStarted) LevelStarted->Raise();
    if (!JumpIsAllowed())
        if (UnitMovement* movement = player ? player->GetComponent<UnitMovement>() : nullptr) movement->ProhibitJump();
    if (hudManager) hudManager->SetTutorialButton(tutorial.Get());
    EnterTutorialOrPlay();
}

void GameManager::FindSceneParts() {
    if (handCameraToBackground) handCameraToBackground();
    player = Object::FindWithTag("Player");
}

void GameManager::SetUpBudget() {
    UnitResources* resources = player ? player->GetComponent<UnitResources>() : nullptr;
    if (!resources) return;
    // Without thresholds there is nothing to rank against, so the display is set and the ranking
    // manager is left uninitialised.
    if (!levelData) {
        resources->SetDisplay();
        return;
    }
    if (RankingManager* ranking = RankingManager::instance.Get())
        ranking->Init(levelData);
    else
        Log::Warning("flow", "GameManager: the stage has thresholds but no RankingManager; no rank is kept");
}

void GameManager::ApplyGroundLook() {
    // The catalogue's cursor decides this even by convention.
    PatternHandler* handler = patternHandler.Get();
    if (!handler) return;
    if (auto look = PatternHandler::ForCurrentStage(levels)) handler->SetPattern(std::move(look));
}

void GameManager::EnterTutorialOrPlay() {
    if (!tutorial || tutorial->WasDisplayedOnThisRun()) {
        SetPlayingState();
        return;
    }
    // Pages that have not yet been displayed on this run hold the stage here with the hero's
    // controls off. SetPlayingState is the counterpart that hides the pages and turns the controls
    // back on.
    gameState = GameState::Tutorial;
    tutorial->Init();
    if (UnitAnimationListener* controls = player ? player->GetComponent<UnitAnimationListener>() : nullptr)
        controls->DisableControls();
}

// ---- state and controls

bool GameManager::JumpIsAllowed() const {
    if (outsideCatalogue) return outsideCatalogue->jumpsAllowed;
    const StageIndex stage = CurrentStage();
    return stage.world >= 2 || stage.level >= 4 || (levelData && levelData->jumps > 0);
}

void GameManager::SetPlayingState() {
    gameState = GameState::Playing;
    // Also runs when the tutorial is skipped because it was displayed before, so pages left active
    // in the scene are hidden then too.
    if (tutorial) tutorial->pagesObject().SetActive(false);
    if (UnitAnimationListener* controls = player ? player->GetComponent<UnitAnimationListener>() : nullptr)
        controls->EnableControls();
}

void GameManager::SetControlType() { SetControlType(PlayerControlOptions::ControlType()); }

void GameManager::SetControlType(ScreenControlType mobileControl) {
    if (!player || !hudManager) return;
    const bool onPhone = Application::isMobilePlatform;
    // Off mobile the requested type is ignored and None is passed, so a stored touch setting has
    // no effect there.
    PlayerControlOptions::SetPlayerControls(onPhone ? mobileControl : ScreenControlType::None, *player, *hudManager);
}

// A tutorial card reopened during play takes the back key (it closes the card) and the pad's Start
// (it turns a page): the pause must not open under it.
// A pad unplugged mid-stage leaves a player on it with no controls at all: the stage pauses and says
// why (the pad plugged in again, or the keys, resume it).
void GameManager::Update() {
    const bool cardOpen = tutorial && tutorial->pagesObject().activeInHierarchy();
    if (gameState != GameState::Playing || levelEnded || !hudManager || cardOpen) return;
    if (Input::GetGamepadRemoved())
        hudManager->PauseForLostGamepad();
    else if (Input::GetButtonDown("Start"))
        hudManager->TogglePausePanel();
}

// ---- end of stage

Rank GameManager::GetCurrentRecord() const {
    const StageIndex stage = CurrentStage();
    return SaveSystem::GetCurrent(stage.world, stage.level).rank;
}

// The stage's progress and the skins its end unlocks (they listen for LevelFinished) reach the save
// in one write; the results panel then says whether that write failed.
void GameManager::EndLevel() {
    int steps = 0, jumps = 0;
    if (UnitResources* resources = player ? player->GetComponent<UnitResources>() : nullptr)
        std::tie(steps, jumps) = resources->GetMoves();
    const StageIndex stage = CurrentStage();
    RankingManager* ranking = RankingManager::instance.Get();
    const Rank rank = ranking ? ranking->rank() : Rank::None;
    StageResult result;
    {
        SaveSystem::OneWrite write;
        result = outsideCatalogue ? RecordOutsideCatalogue(rank, steps, jumps) : RecordResult(stage, rank, steps, jumps);
        Report("level_complete", stage, rank, steps, jumps);
        if (LevelFinished) LevelFinished->Raise();
    }
    if (!outsideCatalogue) result.unsaved = SaveSystem::unsavedReason();
    if (hudManager) hudManager->ShowResults(result);
    gameState = GameState::Outro;
}

StageResult GameManager::RecordResult(const StageIndex& stage, Rank rank, int steps, int jumps) const {
    const StageCompletion::Outcome outcome = StageCompletion::Record(levels, stage.world, stage.level, rank);
    StageResult result;
    result.world = stage.world;
    result.stage = stage.level;
    result.rank = rank;
    result.best = outcome.best;
    result.steps = steps;
    result.jumps = jumps;
    result.offerNextStage = outcome.nextInSameWorld && !outcome.worldCompleteQueued;
    result.offerNextWorld = outcome.nextWorldOpen;
    result.playingOnPC = PlayingOnPC();
    result.notices = outcome.notices;
    return result;
}

// Only the progress record changes: the stage keeps its own result, and offers the menu, not a next stage.
StageResult GameManager::RecordOutsideCatalogue(Rank rank, int steps, int jumps) const {
    StageResult result;
    result.heading = outsideCatalogue->heading;
    result.title = outsideCatalogue->title;
    result.rank = rank;
    result.best = outsideCatalogue->record ? outsideCatalogue->record(rank, steps, jumps) : rank;
    result.steps = steps;
    result.jumps = jumps;
    result.playingOnPC = PlayingOnPC();
    return result;
}

// A stage outside the catalogue is not reported as the catalogue stage the cursor happens to be on.
void GameManager::Report(const char* eventName, const StageIndex& stage, Rank rank, int steps, int jumps) const {
    if (!reportLevel || outsideCatalogue) return;
    reportLevel(eventName, LevelReport{LevelName(stage.world, stage.level), stage.level, stage.world, rank, steps, jumps});
}

// ---- navigation

// A request made while a load is under way is ignored before anything moves: advancing the cursor
// (or the convention's stage number) for a load that never happens would make the next stage scene
// believe it is a later stage and record its result there.
void GameManager::NextLevel() {
    if (Navigating() || outsideCatalogue) return;  // no next stage beyond the catalogue
    numLevel += 1;
    if (levelByConvention) {
        LoadLevel(ConventionSceneName(world, numLevel));
        return;
    }
    if (levels) LoadFound(levels->GetNextScene());
}

void GameManager::PreviousLevel() {
    if (Navigating() || outsideCatalogue) return;
    numLevel -= 1;
    if (levelByConvention) {
        LoadLevel(ConventionSceneName(world, std::max(numLevel, 1)));
        return;
    }
    if (levels) LoadFound(levels->GetPreviousScene());
}

void GameManager::LoadFound(const SceneLookup& lookup) {
    // When the catalogue finds no scene, nothing loads and the state is unchanged, so the player
    // stays in the current stage.
    if (lookup.found) LoadLevel(lookup.sceneName);
}

void GameManager::ResetLevel() {
    if (Navigating()) return;  // one restart, one report
    const std::string scene = SceneManager::GetActiveScene().name();
    Report("level_reset", CurrentStage(), Rank::None);
    // An accepted load sets Transition, and that is what stops a second call at the check above.
    LoadLevel(scene);
}

void GameManager::GoToMainMenu() {
    if (Navigating()) return;
    const std::string scene = outsideCatalogue ? outsideCatalogue->sceneOnLeave : ScenesPath::MainMenu;
    if (scene != ScenesPath::MainMenu) return LoadLevel(scene);  // back where the stage came from, not the menu
    if (setMenuState)
        setMenuState(outsideCatalogue ? outsideCatalogue->menuOnLeave : MenuState::StageSelection);
    if (GameEvent* leaving = GameEvent::GetEvent(LEVEL_LEFT_FOR_MENU)) leaving->Raise();
    LoadLevel(ScenesPath::MainMenu);
}

void GameManager::ExitGame() { Application::Quit(); }

void GameManager::LoadLevel(const std::string& scene) {
    if (Navigating()) return;
    if (SceneTransition* transition = SceneTransition::instance.Get()) {
        transition->CallTransition(scene);
    } else if (transitionTo) {
        transitionTo(scene);
    } else if (SceneManager::GetBuildIndexByName(scene) < 0) {
        // Staying in play beats a stage that waits forever for a scene that will not come.
        Log::Error("flow", "GameManager: the scene '" + scene + "' is not in the build list");
        return;
    } else {
        SceneTransition::LoadScene(scene);
    }
    if (hudManager && hudManager->pausePanelOpen()) hudManager->TogglePausePanel();
    if (EventSystem* events = EventSystem::current()) events->SetEnabled(false);
    gameState = GameState::Transition;
}

}  // namespace pobbin
