// The stage screens as a player meets them: the HUD's title, counters and medal, pausing, the
// on-screen controls by control type, swipes and taps on a phone, and the failure banner.
#include <gtest/gtest.h>

#include <map>

#include "app/SceneList.hpp"
#include "backends/headless/Harness.hpp"
#include "content/GameAssets.hpp"
#include "core/UnitMovement.hpp"
#include "core/UnitResources.hpp"
#include "flow/EndGameResult.hpp"
#include "flow/GameManager.hpp"
#include "flow/HUDManager.hpp"
#include "flow/PlayerInterface.hpp"
#include "flow/RankingCountDisplay.hpp"
#include "input/KeyboardInputReader.hpp"
#include "input/PlayerControlOptions.hpp"
#include "input/ScreenInputController.hpp"
#include "input/ActionScreenButton.hpp"
#include "input/SubAxisScreenButton.hpp"
#include "platform/Application.hpp"
#include "platform/Object.hpp"
#include "platform/SceneManager.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Time.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "progress/SaveSystem.hpp"
#include "progress/StaticDataManager.hpp"
#include "stages/ScenesPath.hpp"
#include "stages/StageFile.hpp"

using namespace pobbin;

namespace {

// A stage with jumps whose start has ground straight ahead, so a step up and then a jump are both
// taken (a step into a hole would fall, and the jump after it would be dropped).
constexpr const char* UP_AND_JUMP = "1-5";

struct StageHudTest : ::testing::Test {
    Harness h;

    void SetUp() override {
        // The save record and what is derived from it belong to the test that made them.
        SaveSystem::ResetForTests();
        StaticDataManager::ResetForTests();
        std::string error;
        // The two calls share one error string, and the scenes are registered only if the assets
        // succeeded.
        ASSERT_TRUE(RegisterGameAssets(error) && RegisterGameScenes(error)) << error;
    }
    // Platform flag, control type, save and scene registry are all static, so they are put back
    // for the next test. This runs while the harness member is still alive.
    void TearDown() override {
        SaveSystem::ResetForTests();
        StaticDataManager::ResetForTests();
        Application::isMobilePlatform = false;
        PlayerControlOptions::ResetForTests();
        SceneManager::ClearRegistry();
    }

    void Open(const char* stage) { SceneManager::LoadNow(SceneManager::GetBuildIndexByName(StageSceneName(stage))); }
    static UnitMovement* Hero() {
        SceneObject* o = Object::FindWithTag("Player");
        return o ? o->GetComponent<UnitMovement>() : nullptr;
    }
    static HUDManager& Hud() { return *Object::FindObjectOfType<HUDManager>(); }
    // The stage has started and its opening show has handed the hero over (a tutorial in the way is
    // closed with Return, as a player would).
    bool ControlsOn() {
        h.Step();
        return h.StepUntil(
            [this] {
                const GameManager* gm = Object::FindObjectOfType<GameManager>();
                if (gm && gm->OnTutorial() && gm->tutorial && gm->tutorial->pagesObject().activeInHierarchy())
                    h.input().Tap(KeyCode::Return);
                UnitMovement* hero = Hero();
                return hero && hero->GetComponent<KeyboardInputReader>()->isActiveAndEnabled() &&
                       hero->playerState == UnitMovement::UnitState::Idle;
            },
            10);
    }
    void Tap(const char* binding) {
        h.input().Press(binding);
        h.Step();
        h.input().Release(binding);
        h.StepSeconds(0.6f);
    }
    // A finger that lands (and may move) and lifts, then time for the move it asked for.
    void Finger(std::initializer_list<Vector2> path) {
        for (Vector2 at : path) {
            h.input().Touch(0, at);
            h.Step();
        }
        h.input().Lift(0);
        h.StepSeconds(0.8f);
    }
    static Vector2 CentreOf(SceneObject& o) {
        auto c = RectTransform::Of(o).GetWorldCorners();
        return (c[0] + c[2]) * 0.5f;
    }
};

TEST_F(StageHudTest, TheHudShowsTheTitleTheCountsAndTheMedalStillReachable) {
    // The two-digit stage comes first to show that the title keeps the whole number, not just its
    // first digit.
    Open("1-10");
    ASSERT_TRUE(ControlsOn());
    EXPECT_EQ(Hud().stageDisplay->text, "Stage 1 - 10");
    PlayerInterface* counts = Hud().playerInterface;
    EXPECT_EQ(counts->movesDisplay->text, "0");
    Open("1-1");
    ASSERT_TRUE(ControlsOn());
    // The counters found before belong to the scene of 1-10, which the second load replaced.
    counts = Hud().playerInterface;
    EXPECT_EQ(Hud().stageDisplay->text, "Stage 1 - 1");
    // Stage 1-1 has no jumping: both panels narrow and the jump columns are hidden.
    EXPECT_FLOAT_EQ(counts->movementCountPanel->size().x, counts->mcpReducedWidth);
    EXPECT_FLOAT_EQ(counts->rankingCountPanel->size().x, counts->rcpReducedWidth);
    EXPECT_FALSE(counts->jumpsDisplay->gameObject().activeInHierarchy());
    auto* medal = counts->rankingCountPanel->GetComponent<RankingCountDisplay>();
    // With no move made yet the best medal is still within reach, so the panel shows the limit for
    // gold.
    EXPECT_EQ(medal->movesDisplay->text, "5") << "the gold limit of stage 1-1";
    Tap("Up");
    EXPECT_EQ(counts->movesDisplay->text, "1");
    // A stage with jumps must bring back the full width and the jump column, so the narrow layout
    // of 1-1 does not stick.
    Open("1-4");
    ASSERT_TRUE(ControlsOn());
    counts = Hud().playerInterface;
    EXPECT_FLOAT_EQ(counts->movementCountPanel->size().x, counts->mcpOriginalWidth);
    EXPECT_TRUE(counts->jumpsDisplay->gameObject().activeInHierarchy());
}

TEST_F(StageHudTest, EscapePausesTheStageAndTimeStandsStillUntilItIsPressedAgain) {
    Open("1-1");
    ASSERT_TRUE(ControlsOn());
    UnitMovement* hero = Hero();
    // Escape pauses here and P resumes further down, so the test covers both keys of the same
    // toggle.
    h.input().Tap(KeyCode::Escape);
    h.Step();
    ASSERT_TRUE(Hud().isPaused());
    EXPECT_EQ(Time::timeScale, 0);
    const Vector3 before = hero->transform().position();
    Tap("Right");
    // The positions are compared exactly, because with time stopped the hero must not drift at
    // all.
    EXPECT_EQ(hero->transform().position(), before) << "no step while paused";
    EXPECT_EQ(hero->resources->steps, 0);
    h.input().Tap(KeyCode::P);
    h.Step();
    EXPECT_FALSE(Hud().isPaused());
    EXPECT_EQ(Time::timeScale, 1);
    Tap("Up");
    // One step, not two: the key pressed during the pause was dropped and not kept for later.
    EXPECT_EQ(hero->resources->steps, 1);
}

// A control type with the on-screen pads expected to be active for it; gestures and no controls
// expect neither.
struct LayoutCase {
    ScreenControlType type;
    bool base, tilted;
};

TEST_F(StageHudTest, OnAPhoneTheOnScreenLayoutFollowsTheControlType) {
    Application::isMobilePlatform = true;
    const LayoutCase cases[] = {{ScreenControlType::OnScreenBase, true, false},
                                {ScreenControlType::OnScreenTilted, false, true},
                                {ScreenControlType::Gesture, false, false},
                                {ScreenControlType::None, false, false}};
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Platform and control type are set before the stage is opened, so its HUD starts with
        // them already in place.
        PlayerControlOptions::SetControlType(c.type);
        Open("1-4");
        ASSERT_TRUE(ControlsOn());
        EXPECT_EQ(Hud().screenInputBase->gameObject().activeSelf(), c.base);
        EXPECT_EQ(Hud().screenInputTilted->gameObject().activeSelf(), c.tilted);
    }
    // The loop ends on None, so the base layout is chosen again. The pad itself stays, and only
    // its jump button is checked as hidden.
    PlayerControlOptions::SetControlType(ScreenControlType::OnScreenBase);
    Open("1-1");
    ASSERT_TRUE(ControlsOn());
    EXPECT_FALSE(Hud().screenInputBase->actionScreenButton->gameObject().activeSelf()) << "no jump button without jumps";
}

TEST_F(StageHudTest, OnAPhoneTheOnScreenPadAndJumpButtonMoveTheHero) {
    Application::isMobilePlatform = true;
    PlayerControlOptions::SetControlType(ScreenControlType::OnScreenBase);
    Open(UP_AND_JUMP);
    ASSERT_TRUE(ControlsOn());
    UnitMovement* hero = Hero();
    SceneObject* up = nullptr;
    for (SubAxisScreenButton* sub : Hud().screenInputBase->gameObject().GetComponentsInChildren<SubAxisScreenButton>())
        if (sub->direction == Direction::Up) up = &sub->gameObject();
    ASSERT_NE(up, nullptr);
    Finger({CentreOf(*up)});
    EXPECT_EQ(hero->resources->steps, 1);
    Finger({CentreOf(Hud().screenInputBase->actionScreenButton->gameObject())});
    EXPECT_EQ(hero->resources->jumps, 1);
}

TEST_F(StageHudTest, OnAPhoneWithGesturesASwipeUpStepsAndATapJumps) {
    Application::isMobilePlatform = true;
    PlayerControlOptions::SetControlType(ScreenControlType::Gesture);
    Open(UP_AND_JUMP);
    ASSERT_TRUE(ControlsOn());
    UnitMovement* hero = Hero();
    const Vector3 start = hero->transform().position();
    // A finger drawn upwards in the middle of the screen, clear of the HUD.
    Finger({{640, 300}, {650, 420}});
    EXPECT_EQ(hero->resources->steps, 1);
    EXPECT_GT(hero->transform().position().z, start.z) << "up the grid";
    Finger({{640, 300}});
    EXPECT_EQ(hero->resources->jumps, 1);
}

TEST_F(StageHudTest, AFallShowsTheFailureBannerAndThenRestartsTheStage) {
    Open("1-1");
    ASSERT_TRUE(ControlsOn());
    // Held by reference: the restarted stage's manager may well be made at the old one's address.
    Ref<GameManager> first = Object::FindObjectOfType<GameManager>();
    Tap("Left");  // off the edge
    SceneObject* banner = Object::Find("Failure banner");
    ASSERT_NE(banner, nullptr) << "the banner is up";
    EXPECT_TRUE(first && Object::FindObjectOfType<GameManager>() == first) << "the stage waits for the banner";
    ASSERT_TRUE(h.StepUntil([&first] { return !first && Object::FindObjectOfType<GameManager>(); }, 4)) << "then it restarts";
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level101");
}

// The last stage of a world offers the menu, and the menu is where it leads: never a dead end.
TEST_F(StageHudTest, TheLastStageOfAWorldLeadsThroughItsResultsToTheMenu) {
    // Played by its recorded solution, so the test follows the stage when it is redrawn.
    std::string error;
    const auto stage = StageFile::Load(GameDataFolder() / "stages" / "Level110.stage", error);
    ASSERT_TRUE(stage) << error;
    static const std::map<char, const char*> keys = {{'U', "Up"}, {'R', "Right"}, {'D', "Down"}, {'L', "Left"}, {'J', "Jump"}};
    Open("1-10");
    for (char m : stage->best) {
        const char* move = keys.at(m);
        ASSERT_TRUE(ControlsOn()) << move;
        h.input().Press(move);
        h.Step();
        h.input().Release(move);
    }
    ASSERT_TRUE(h.StepUntil([] { return EventSystem::current() && EventSystem::current()->currentSelectedGameObject(); }, 6));
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject()->name, "Main menu");
    EXPECT_NE(SaveSystem::GetCurrent(1, 10).rank, Rank::None);
    h.input().Tap(KeyCode::Return);
    ASSERT_TRUE(h.StepUntil([] { return SceneManager::GetActiveScene().name() == ScenesPath::MainMenu; }, 6));
}

TEST_F(StageHudTest, TheEndingScreenShowsTheEndingReachedAndContinuesToTheMenu) {
    SaveSystem::progress().ending = EndingResult::AllStagesGold;
    SceneManager::LoadNow(SceneManager::GetBuildIndexByName("Results"));
    h.Step();
    auto* screen = Object::FindObjectOfType<EndGameResult>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->goldPanel->activeSelf());
    EXPECT_FALSE(screen->rankedPanel->activeSelf());
    EXPECT_FALSE(screen->playedPanel->activeSelf());
    EXPECT_TRUE(SaveSystem::GetEndingResult().mustShow);
    // The journey comes first; once it is skipped, the card's first button is selected for the
    // keys and the pad.
    h.input().Tap(KeyCode::Escape);
    h.Step(2);
    h.input().PressButton(GamepadButton::South);
    h.Step();
    h.input().ReleaseButton(GamepadButton::South);
    ASSERT_TRUE(h.StepUntil([] { return SceneManager::GetActiveScene().name() == "MainMenu"; }, 3));
    EXPECT_FALSE(SaveSystem::GetEndingResult().mustShow) << "the ending counts as shown";
}

}  // namespace
