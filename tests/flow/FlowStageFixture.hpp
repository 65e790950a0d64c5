#pragma once
// A playable stage for the game manager: the hero with its three readers, the rank manager, the game
// manager over a small catalogue, a HUD that writes down what it is asked, and a goal trigger.
#include <string>
#include <vector>

#include "core/LevelScriptableObject.hpp"
#include "core/RankingManager.hpp"
#include "flow/GameManager.hpp"
#include "flow/IStageHud.hpp"
#include "flow/ITutorial.hpp"
#include "input/GestureInputReader.hpp"
#include "input/KeyboardInputReader.hpp"
#include "input/PlayerControlOptions.hpp"
#include "input/ScreenInputReader.hpp"
#include "platform/Application.hpp"
#include "platform/Log.hpp"
#include "platform/Object.hpp"
#include "platform/Preferences.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/SceneManager.hpp"
#include "progress/SaveSystem.hpp"
#include "progress/StaticDataManager.hpp"
#include "tests/core/StageFixture.hpp"
#include "tests/progress/ProgressTestSupport.hpp"

namespace pobbin::testing {

// Writes down every request the game manager and the control setup make of the HUD.
struct RecordingHud : IStageHud {
    std::vector<std::pair<int, int>> stageDisplays;  // (stage, world)
    std::vector<std::string> stageTitles;
    int pauseToggles = 0;
    bool pauseOpen = false;
    std::vector<StageResult> results;
    std::vector<std::string> screenInputs;  // "base", "tilted", "off"
    bool tutorialButtonSet = false;

    void SetStageDisplay(int stage, int world) override { stageDisplays.emplace_back(stage, world); }
    void SetStageTitle(const std::string& title) override { stageTitles.push_back(title); }
    void SetTutorialButton(ITutorial*) override { tutorialButtonSet = true; }
    void TogglePausePanel() override {
        ++pauseToggles;
        pauseOpen = !pauseOpen;
    }
    bool pausePanelOpen() const override { return pauseOpen; }
    int lostGamepadPauses = 0;
    void PauseForLostGamepad() override {
        ++lostGamepadPauses;
        pauseOpen = true;
    }
    void ShowResults(const StageResult& result) override { results.push_back(result); }
    void SetScreenInputs(bool tilted, ScreenInputReader*) override { screenInputs.push_back(tilted ? "tilted" : "base"); }
    void DeactivateScreenInputs() override { screenInputs.push_back("off"); }
};

// Tutorial pages that were not shown yet in this run.
struct PendingTutorial : ITutorial {
    SceneObject* pages = nullptr;
    int inits = 0;
    bool WasDisplayedOnThisRun() const override { return false; }
    void Init() override { ++inits; }
    SceneObject& pagesObject() override { return *pages; }
    void NextPage() override {}
};

// The goal as the stage uses it: entering blocks the pause button, and a second of real time later
// the stage ends.
class TestGoal : public Component {
public:
    void OnTriggerEnter(Collider& other) override {
        if (!other.gameObject().CompareTag("Player") || entered_) return;
        entered_ = true;
        if (stageFlow) stageFlow->SetLevelEnded();
        StartRoutine(EndAfterASecond());
    }
    Ref<IStageFlow> stageFlow;

private:
    Routine EndAfterASecond() {
        co_await WaitSecondsRealtime(1);
        if (stageFlow) stageFlow->EndLevel();
    }
    bool entered_ = false;
};

class FlowStage : public StageFixture {
protected:
    RecordingHud hud;
    bool withHud = true;  // the managers get the recording HUD
    GameManager* gm = nullptr;
    RankingManager* ranking = nullptr;
    std::vector<std::string> transitions;
    std::vector<std::pair<std::string, LevelReport>> reports;
    WorldDataScriptableObject* catalogue = nullptr;

    void SetUp() override {
        StageFixture::SetUp();
        ResetProcessState();
        auto made = MakeCatalogue({3, 2});
        catalogue = made.get();
        WorldDataScriptableObject::SetWorldData(made);
        for (const char* name : {"LevelStarted", "LevelFinished", "RankLowered"}) GameEvent::Declare(name);
    }
    void TearDown() override {
        StageFixture::TearDown();
        ResetProcessState();
        WorldDataScriptableObject::ResetForTests();
        SceneManager::ClearRegistry();
    }
    static void ResetProcessState() {
        SaveSystem::ResetForTests();
        StaticDataManager::ResetForTests();
        PlayerControlOptions::ResetForTests();
        RankingManager::instance.Reset();
    }

    // Navigation goes through a recorded transition instead of loading scenes (for managers built after).
    void RecordTransitions() { recordTransitions = true; }
    bool recordTransitions = false;

    static std::shared_ptr<LevelScriptableObject> Thresholds(int moves, int jumps) {
        auto t = std::make_shared<LevelScriptableObject>();
        t->moves = moves;
        t->jumps = jumps;
        return t;
    }

    // The managers; call inside a build.
    GameManager* Managers(std::shared_ptr<const LevelScriptableObject> thresholds = nullptr) {
        ranking = SceneObject::Create("RankingManager")->AddComponent<RankingManager>();
        gm = SceneObject::Create("GameManager")->AddComponent<GameManager>();
        gm->levelData = std::move(thresholds);
        if (withHud) gm->hudManager = &hud;
        gm->reportLevel = [this](const std::string& name, const LevelReport& r) { reports.emplace_back(name, r); };
        if (recordTransitions) gm->transitionTo = [this](const std::string& scene) { transitions.push_back(scene); };
        return gm;
    }

    // The hero of StageFixture, with a body for the goal's trigger and the three readers.
    UnitMovement* ReadingHero(int x, int z, Direction facing) {
        UnitMovement* unit = Hero(x, z, facing);
        auto* body = unit->gameObject().AddComponent<BoxCollider>();
        body->size = {0.8f, 0.8f, 0.8f};
        unit->gameObject().AddComponent<KeyboardInputReader>();
        unit->gameObject().AddComponent<GestureInputReader>();
        unit->gameObject().AddComponent<ScreenInputReader>();
        if (gm) unit->stageFlow = gm;
        return unit;
    }

    void Goal(int x, int z) {
        SceneObject* o = SceneObject::Create("Goal");
        o->transform().SetPosition(Cell(x, z, 0.5f));
        auto* box = o->AddComponent<BoxCollider>();
        box->size = {1, 1, 1};
        box->isTrigger = true;
        o->AddComponent<TestGoal>()->stageFlow = gm;
    }

    // The cursor at (world, stage), then a stage scene with just the managers and a hero on one cell.
    void StartAt(int world, int stage, std::shared_ptr<const LevelScriptableObject> thresholds = nullptr) {
        catalogue->GoToScene(world, stage);
        h.Build([&] {
            Layout({"."});
            Managers(std::move(thresholds));
            ReadingHero(0, 0, Direction::Up);
        });
        Begin();
    }

    void PressKey(const char* binding) {
        h.input().Press(binding);
        h.Step();
        h.input().Release(binding);
        h.Step();  // seen up, so the next press is a new one
    }
    void Swipe(Vector2 from, Vector2 to) { h.Swipe(from, to); }
};

}  // namespace pobbin::testing
