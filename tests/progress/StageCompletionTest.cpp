#include "progress/StageCompletion.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "progress/AwardsList.hpp"
#include "progress/ScriptableAward.hpp"
#include "tests/progress/ProgressTestSupport.hpp"

namespace pobbin::testing {
namespace {

using Type = WorldUIEvent::NotificationType;

class StageCompletionTest : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        UseCatalogue({2, 2});
        AwardsList::ResetForTests();
        auto disc = std::make_shared<ScriptableAwardWorldDisc>();
        disc->world = 1;
        AwardsList::SetUp({disc});
        SaveSystem::Save();
    }
    void TearDown() override {
        AwardsList::ResetForTests();
        ProgressTest::TearDown();
    }
    static StageCompletion::Outcome Finish(int world, int stage, Rank rank) {
        return StageCompletion::Record(WorldDataScriptableObject::GetWorldData(), world, stage, rank);
    }
};

// Under one OneWrite the whole end of a stage stays in memory and reaches the file once, when the
// outermost scope ends; the file then reads back as what the record holds.
TEST_F(StageCompletionTest, AStageEndIsWrittenOnceWhenTheLastScopeEnds) {
    const std::string before = FileBytes(SavePath());
    {
        SaveSystem::OneWrite outer;
        {
            SaveSystem::OneWrite inner;
            Finish(1, 1, Rank::Gold);
        }
        EXPECT_EQ(FileBytes(SavePath()), before) << "an inner scope leaves the write to the outer one";
        EXPECT_TRUE(SaveSystem::GetCurrent(1, 2).unlocked);
    }
    EXPECT_NE(FileBytes(SavePath()), before);
    const ProgressData played = SaveSystem::progress();
    Restart();
    EXPECT_EQ(SaveSystem::progress().levelsData, played.levelsData);
    EXPECT_TRUE(SaveSystem::unsavedReason().empty());
}

// The results: the next stage inside the world, then at the world's end the next world when its
// medals are there; the world's Gold wins its award and its completion is among the notices.
TEST_F(StageCompletionTest, TheOutcomeOffersTheWayOnAndTheWorldsGoldWinsItsAward) {
    StaticDataManager::worldsRanks();  // the menu has computed the ranks before the stage, as in a run
    const StageCompletion::Outcome first = Finish(1, 1, Rank::Gold);
    EXPECT_TRUE(first.nextInSameWorld);
    EXPECT_FALSE(first.nextWorldOpen);
    EXPECT_EQ(first.best, Rank::Gold);
    EXPECT_FALSE(AwardsList::awards().at(0).acquired);

    const StageCompletion::Outcome last = Finish(1, 2, Rank::Gold);
    EXPECT_FALSE(last.nextInSameWorld);
    EXPECT_FALSE(last.nextWorldOpen) << "two medals do not open world 2";
    EXPECT_TRUE(last.worldCompleteQueued);
    EXPECT_EQ(last.notices, (std::vector<WorldUIEvent>{{1, Type::Complete}}));
    EXPECT_TRUE(AwardsList::awards().at(0).acquired);

    const StageCompletion::Outcome again = Finish(1, 2, Rank::Silver);
    EXPECT_EQ(again.best, Rank::Gold) << "the stored best stays";
    EXPECT_TRUE(again.notices.empty()) << "a queued notice is not told again";
}

TEST_F(StageCompletionTest, WithoutACatalogueNothingIsUnlockedOrOffered) {
    const StageCompletion::Outcome outcome = StageCompletion::Record(nullptr, 1, 1, Rank::Bronze);
    EXPECT_FALSE(outcome.nextInSameWorld || outcome.nextWorldOpen);
    EXPECT_EQ(outcome.best, Rank::Bronze);
    EXPECT_FALSE(SaveSystem::GetCurrent(1, 2).unlocked);
}

}  // namespace
}  // namespace pobbin::testing
