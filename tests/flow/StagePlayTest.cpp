/*
 * Plays one small stage from start to finish, by keys and by swipes, and checks the hero's
 * position, the result shown and the saved progress. Each test builds the stage through the
 * fixture, sends one input at a time and lets the hero settle before the next. The goal leads to
 * the outro, after which the save is read back from disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/flow/FlowStageFixture.hpp"

namespace pobbin::testing {
namespace {

// The stage: up two cells from the start, then right two cells to the goal.
//   z=2  . . G
//   z=1  .
//   z=0  S
class StagePlayTest : public FlowStage {
protected:
    // The layout lists its rows from z=0 upwards, the reverse of the drawing. The way takes
    // exactly four moves and no jumps, which just meets Thresholds(4, 0), so a single wasted step
    // would lose the gold.
    void BuildStage() {
        h.Build([&] {
            Layout({".", ".", "..."});
            Managers(Thresholds(4, 0));
            ReadingHero(0, 0, Direction::Up);
            Goal(2, 2);
        });
        Begin();
    }
    bool ReachedOutro() {
        return h.StepUntil([this] { return gm->gameState == GameManager::GameState::Outro; }, 5);
    }
    void ExpectRecordedGold() {
        ASSERT_EQ(hud.results.size(), 1u);
        EXPECT_EQ(hud.results[0].steps, 4);
        EXPECT_EQ(hud.results[0].rank, Rank::Gold);
        EXPECT_TRUE(hud.results[0].offerNextStage);
        // What a new run reads back from the file.
        ASSERT_TRUE(std::filesystem::exists(h.dataFolder() / "p.zud"));
        // Drops what the save system holds in memory, so the values below have to come from the
        // file.
        SaveSystem::ResetForTests();
        LevelData first = SaveSystem::GetCurrent(1, 1);
        EXPECT_EQ(first.rank, Rank::Gold);
        EXPECT_TRUE(first.played);
        // Finishing stage 1 opens stage 2 and no further.
        EXPECT_TRUE(SaveSystem::GetCurrent(1, 2).unlocked);
        EXPECT_FALSE(SaveSystem::GetCurrent(1, 3).unlocked);
    }
};

TEST_F(StagePlayTest, KeysCarryTheHeroToTheGoalAndTheResultIsSaved) {
    int finished = 0;
    GameEventListener* listener = nullptr;
    BuildStage();
    h.Build([&] {
        listener = SceneObject::Create("FinishedListener")->AddComponent<GameEventListener>();
        listener->gameEvent = GameEvent::GetEvent("LevelFinished");
        listener->response.push_back([&] { ++finished; });
    });
    for (const char* key : {"Up", "Up", "Right", "Right"}) {
        PressKey(key);
        ASSERT_TRUE(Settle()) << key;
    }
    ExpectAt(2, 2);
    EXPECT_TRUE(gm->levelEnded);
    PressKey("Start");  // inside the goal: no pause
    EXPECT_EQ(hud.pauseToggles, 0);
    ASSERT_TRUE(ReachedOutro());
    EXPECT_EQ(finished, 1);
    ExpectRecordedGold();
}

TEST_F(StagePlayTest, SwipesCarryTheHeroToTheGoalAndTheResultIsSaved) {
    // The platform and the control type are set before the stage is built, and the assertion after
    // it confirms that the gesture reader is the one in use.
    Application::isMobilePlatform = true;
    Preferences::SetInt(PlayerControlOptions::ControlTypeTag, static_cast<int>(ScreenControlType::Gesture));
    BuildStage();
    ASSERT_TRUE(hero->GetComponent<GestureInputReader>()->enabled());
    const Vector2 from{400, 300};
    // Two swipes lean off their axis: (10, 90) must still count as up and (80, -20) as right, so
    // the larger part decides.
    for (Vector2 by : {Vector2{0, 120}, Vector2{10, 90}, Vector2{150, 0}, Vector2{80, -20}}) {
        Swipe(from, from + by);
        ASSERT_TRUE(Settle());
    }
    ExpectAt(2, 2);
    ASSERT_TRUE(ReachedOutro());
    ExpectRecordedGold();
}

TEST_F(StagePlayTest, ATapOnAStageWithoutJumpsDoesNotMoveTheHero) {
    Application::isMobilePlatform = true;
    Preferences::SetInt(PlayerControlOptions::ControlTypeTag, static_cast<int>(ScreenControlType::Gesture));
    BuildStage();
    // The finger moves only 10 across and 5 up, about 11 in all, which must count as a tap and not
    // as a swipe to the right.
    Swipe({400, 300}, {410, 305});
    Settle();
    ExpectAt(0, 0);
    EXPECT_EQ(hero->resources->jumps, 0);
}

}  // namespace
}  // namespace pobbin::testing
