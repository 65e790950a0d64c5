/*
 * Tests how a hero's steps and jumps wear down the rank that RankingManager holds. UnitResources
 * counts the moves, and a move past an allowance drops the rank by one level, tells the display
 * and raises the RankLowered event. The fixture puts a fake display and a listener at those two
 * outputs, so a test can compare both lists with the rank read after each move. Thresholds arrive
 * only through Init, which a test calls after SetUp has built the scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "backends/headless/Harness.hpp"
#include "core/BudgetDisplays.hpp"
#include "core/GameEvent.hpp"
#include "core/GameEventListener.hpp"
#include "core/LevelScriptableObject.hpp"
#include "core/RankingManager.hpp"
#include "core/UnitResources.hpp"

using namespace pobbin;

namespace {

struct FakeRankDisplay : IRankDisplay {
    std::vector<Rank> lowered;
    // No test passes -2 as an allowance, so a SetValues call that did not come would show.
    int setSteps = -2;
    void SetValues(int steps, int, Rank) override { setSteps = steps; }
    void LowerRankingRoutine(int, int, Rank r) override { lowered.push_back(r); }
};

struct RankFixture : ::testing::Test {
    Harness h;
    FakeRankDisplay display;
    RankingManager* rm = nullptr;
    UnitResources* res = nullptr;
    std::vector<Rank> raised;

    void SetUp() override {
        RankingManager::instance.Reset();
        // The event is declared before the build, because the build looks it up by name.
        GameEvent::Declare("RankLowered");
        h.Build([&] {
            rm = SceneObject::Create("rank")->AddComponent<RankingManager>();
            rm->rankingDisplay = &display;
            auto* l = SceneObject::Create("listener")->AddComponent<GameEventListener>();
            l->gameEvent = GameEvent::GetEvent("RankLowered");
            l->response.push_back([this, e = l->gameEvent] { raised.push_back(e->rank); });
            res = SceneObject::Create("hero")->AddComponent<UnitResources>();
        });
        h.Step();
    }
    void Init(int moves, int silver, int bronze, int jumps = 0) {
        auto level = std::make_shared<LevelScriptableObject>();
        level->moves = moves;
        level->silverMoves = silver;
        level->bronzeMoves = bronze;
        level->jumps = jumps;
        rm->Init(level);
    }
};

TEST_F(RankFixture, StepsLowerTheRankOneLevelPastEachAllowance) {
    Init(5, 2, 3);
    EXPECT_EQ(display.setSteps, 5);
    std::vector<Rank> after;
    for (int i = 0; i < 12; ++i) {
        res->UseStep();
        after.push_back(rm->rank());
    }
    using R = Rank;
    // The allowances add up to 5, 5 + 2 = 7 and 5 + 2 + 3 = 10 steps, so steps 6, 8 and 11 each
    // cost a level.
    EXPECT_EQ(after, (std::vector<R>{R::Gold, R::Gold, R::Gold, R::Gold, R::Gold, R::Silver, R::Silver, R::Bronze,
                                     R::Bronze, R::Bronze, R::None, R::None}));
    EXPECT_EQ(display.lowered, (std::vector<R>{R::Silver, R::Bronze, R::None}));
    EXPECT_EQ(raised, display.lowered) << "the RankLowered payload carries the new rank";
    EXPECT_EQ(res->GetMoves(), std::make_pair(12, 0));
}

TEST_F(RankFixture, JumpsWithZeroAllowanceAndAZeroExtra) {
    Init(10, 2, 3, 0);
    std::vector<Rank> after;
    for (int i = 0; i < 4; ++i) {
        res->UseJump();
        after.push_back(rm->rank());
    }
    EXPECT_EQ(after, (std::vector<Rank>{Rank::Silver, Rank::Bronze, Rank::Bronze, Rank::None}));

    Init(3, 0, 3);
    // Step 4 is past both limits, 3 and 3 + 0, yet it costs only one level; step 5 costs the next.
    for (int i = 0; i < 4; ++i) res->UseStep();  // steps are counted from 0 again by the caller's count
    EXPECT_EQ(rm->rank(), Rank::Silver) << "rank recomputed only at each call, one level at a time";
    res->UseStep();
    EXPECT_EQ(rm->rank(), Rank::Bronze);
}

TEST_F(RankFixture, WithoutThresholdsTheRankStaysNone) {
    res->UseStep();
    res->UseJump();
    EXPECT_EQ(rm->rank(), Rank::None);
    EXPECT_EQ(rm->GetMovesbyRank(Rank::Gold), std::make_pair(-1, -1));
    EXPECT_TRUE(display.lowered.empty());
}

}  // namespace
