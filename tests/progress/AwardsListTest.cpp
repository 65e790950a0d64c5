/*
 * Checks how awards are counted, won, stored and derived again from stage records, over a
 * catalogue of two worlds with three stages each. Stage records go in through SaveSystem,
 * AwardsList turns them into progress or acquired flags, and the save file shows what was kept.
 * Both classes hold static state, so the fixture resets them around each test, and Restart stands
 * for a new run that reads the file again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "progress/AwardsList.hpp"
#include "progress/ScriptableAward.hpp"
#include "tests/progress/ProgressTestSupport.hpp"

namespace pobbin::testing {
namespace {

std::shared_ptr<const ScriptableAward> Goal(EndingResult criteria) {
    auto a = std::make_shared<ScriptableAwardGoal>();
    a->criteria = criteria;
    return a;
}
std::shared_ptr<const ScriptableAward> Disc(int world) {
    auto a = std::make_shared<ScriptableAwardWorldDisc>();
    a->world = world;
    return a;
}

// Adds the award list to the state that ProgressTest resets. The base goes first in SetUp and last
// in TearDown, so the list is reset while the test's own data folder is in place.
class AwardsListTest : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        AwardsList::ResetForTests();
    }
    void TearDown() override {
        AwardsList::ResetForTests();
        ProgressTest::TearDown();
    }
    // The order fixes how the vectors from Acquired are read: positions 0 to 2 are the goals for
    // all stages, all ranked and all gold, and positions 3 and 4 are the discs of worlds 1 and 2.
    static void SetUpAwards() {
        AwardsList::SetUp({Goal(EndingResult::AllStages), Goal(EndingResult::AllStagesRanked), Goal(EndingResult::AllStagesGold),
                           Disc(1), Disc(2)});
    }
    static std::vector<bool> Acquired() {
        std::vector<bool> out;
        for (const Award& a : AwardsList::awards()) out.push_back(a.acquired);
        return out;
    }
    // Within this class the plain name Rank finds this function, hence the qualified parameter
    // type. Rank::Gold still works in the tests, because lookup before :: ignores functions. The
    // stage is unlocked before its best rank is stored.
    static void Rank(int world, int stage, pobbin::Rank rank) {
        SaveSystem::UnlockLevel(world, stage);
        SaveSystem::UpdateBest(world, stage, rank);
    }
};

// Worlds of 3 and 3 stages. Progress counts stage records, whatever the acquired flags say.
TEST_F(AwardsListTest, ProgressCountsTheStagesThatMeetEachGoal) {
    Rank(1, 1, Rank::Gold);
    Rank(1, 2, Rank::Silver);
    Rank(2, 1, Rank::Gold);
    SaveSystem::progress().Find(1, 3)->played = true;  // finished without a medal
    struct Case {
        EndingResult criteria;
        AwardProgress expected;
    } cases[] = {
        {EndingResult::AllStages, {4, 6, false}},
        {EndingResult::AllStagesRanked, {3, 6, false}},
        {EndingResult::AllStagesGold, {2, 6, false}},
        {EndingResult::None, {0, 6, false}},
    };
    // Four of the six stages are finished, three of them with a medal and two of those with gold,
    // which gives 4, 3 and 2; the criterion None matches no stage.
    for (const Case& c : cases) EXPECT_EQ(AwardsList::GoalAwardProgress(c.criteria), c.expected) << static_cast<int>(c.criteria);
    // Silver does not count towards gold, so world 1 stands at 1 of 3 despite its two medals.
    EXPECT_EQ(AwardsList::GoalWorldProgress(1, Rank::Gold), (AwardProgress{1, 3, false}));
    EXPECT_EQ(AwardsList::GoalWorldProgress(2, Rank::Gold), (AwardProgress{1, 3, false}));
    for (int s = 2; s <= 3; ++s) Rank(2, s, Rank::Gold);
    EXPECT_EQ(AwardsList::GoalWorldProgress(2, Rank::Gold), (AwardProgress{3, 3, true}));
}

TEST_F(AwardsListTest, AWorldRankedGoldWinsItsDiscAndAnEndingItsLesserGoalsToo) {
    SetUpAwards();
    EXPECT_EQ(Acquired(), (std::vector<bool>{false, false, false, false, false}));
    // A world's disc asks for gold; silver leaves all five flags as they were.
    AwardsList::AcquireWorldAward(Rank::Silver, 2);
    EXPECT_EQ(Acquired(), (std::vector<bool>{false, false, false, false, false}));
    AwardsList::AcquireWorldAward(Rank::Gold, 2);
    AwardsList::AcquireGoalAward(EndingResult::AllStagesRanked);
    // Winning the ranked goal also sets the all-stages goal before it, but not the gold goal after
    // it. The last flag is the disc of world 2.
    EXPECT_EQ(Acquired(), (std::vector<bool>{true, true, false, false, true}));
    // The record holds an entry for each award in the list, won or not: five here, though only
    // three are won.
    EXPECT_EQ(SaveSystem::progress().awards.size(), 5u) << "written into the record";
    AwardsList::ResetAwards();
    EXPECT_EQ(Acquired(), (std::vector<bool>{false, false, false, false, false}));
}

// The world ranks are recomputed at every start and stage end: only a newly won award writes the
// file, and a run that never built the list (started straight in a stage) leaves the stored one.
TEST_F(AwardsListTest, OnlyANewlyWonAwardWritesTheSaveFile) {
    Rank(1, 1, Rank::Gold);
    AwardsList::AcquireGoalAward(EndingResult::AllStagesGold);
    AwardsList::AcquireWorldAward(Rank::Gold, 1);
    EXPECT_EQ(SaveSystem::Load().awards.size(), 0u);
    Restart();
    // One stored award is planted by hand, so that a write from the list that was never built
    // would show as a count of 0 after the restart.
    SaveSystem::Load().awards = {{nullptr, true}};
    SaveSystem::Save();
    AwardsList::AcquireGoalAward(EndingResult::AllStagesGold);
    AwardsList::AcquireWorldAward(Rank::Gold, 1);
    Restart();
    EXPECT_EQ(SaveSystem::Load().awards.size(), 1u) << "an empty list replaced the stored awards";

    SetUpAwards();
    AwardsList::AcquireWorldAward(Rank::Gold, 2);
    AwardsList::AcquireGoalAward(EndingResult::AllStagesRanked);
    // With the file removed, its presence becomes the signal: if it exists again, something was
    // saved.
    std::filesystem::remove(SavePath());
    AwardsList::AcquireWorldAward(Rank::Gold, 2);
    AwardsList::AcquireWorldAward(Rank::Gold, 3);  // no disc for that world
    // Already set when the ranked goal was won above, so this is no new award and writes nothing.
    AwardsList::AcquireGoalAward(EndingResult::AllStages);
    AwardsList::AcquireGoalAward(EndingResult::AllStagesRanked);
    EXPECT_FALSE(std::filesystem::exists(SavePath())) << "written though nothing was won";
    AwardsList::AcquireGoalAward(EndingResult::AllStagesGold);
    EXPECT_EQ(Acquired(), (std::vector<bool>{true, true, true, false, true}));
    ASSERT_TRUE(std::filesystem::exists(SavePath()));
    Restart();
    EXPECT_EQ(SaveSystem::Load().awards.size(), 5u);
}

TEST_F(AwardsListTest, TheFirstSetUpOfARunDerivesTheAwardsFromTheStageRecords) {
    // Three golds fill world 1 and win its disc at position 3. They are only 3 of the 6 stages, so
    // no goal is met.
    for (int s = 1; s <= 3; ++s) Rank(1, s, Rank::Gold);
    Restart();
    SetUpAwards();
    EXPECT_EQ(Acquired(), (std::vector<bool>{false, false, false, true, false}));
    AwardsList::SetUp({Disc(1)});  // a later scene's list changes nothing
    EXPECT_EQ(AwardsList::awards().size(), 5u);
}

}  // namespace
}  // namespace pobbin::testing
