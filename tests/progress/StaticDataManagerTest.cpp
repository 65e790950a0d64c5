/*
 * Checks how medals, world ranks and the list of open worlds follow from the progress record, and
 * which notices they queue for the world screen. Tests write ranks or unlocks into SaveSystem,
 * then let StaticDataManager recompute from that record. Its results are kept between calls, so a
 * test either runs the update steps itself or calls Restart to get a first computation. That
 * difference matters: a world opened or ranked by the first computation is silent, while a later
 * rise is queued.
 */
#include "progress/StaticDataManager.hpp"

#include <gtest/gtest.h>

#include "ProgressTestSupport.hpp"

namespace pobbin {
namespace {

using testing::ProgressTest;
using Type = WorldUIEvent::NotificationType;

class StaticDataManagerTest : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        // Worlds 1 to 4 get 10, 3, 2 and 2 stages. World 1 alone can therefore supply the six
        // medals that open world 2.
        UseCatalogue({10, 3, 2, 2});
    }
    // Ends a stage the way the game does: best rank stored, then medals, world rank and worlds.
    static void FinishStage(int world, int level, Rank rank) {
        // The order matters: the medal count and the world rank are taken from the stored ranks,
        // and the worlds list depends on the medal count. Updating the worlds first would judge
        // them by the total from before this stage.
        SaveSystem::UpdateBest(world, level, rank);
        StaticDataManager::UpdateTotalScore();
        StaticDataManager::UpdateWorldRank(world);
        StaticDataManager::UpdateWorldsList();
    }
    static int Count(int world, Type type) {
        // The two iterators come from separate calls, so Queued() has to return a reference to one
        // and the same container.
        return static_cast<int>(std::count(Queued().begin(), Queued().end(), WorldUIEvent{world, type}));
    }
};

TEST_F(StaticDataManagerTest, FreshProgressOpensOnlyTheFirstWorld) {
    EXPECT_EQ(StaticDataManager::totalMedals(), 0);
    EXPECT_EQ(StaticDataManager::unlockedWorlds(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(StaticDataManager::MedalsCountToUnlock(1), 0);
    EXPECT_EQ(StaticDataManager::MedalsCountToUnlock(2), 6);
    EXPECT_EQ(StaticDataManager::MedalsCountToUnlock(4), 18);
    EXPECT_EQ(StaticDataManager::GetWorldRank(1), Rank::None);
    // World 9 is outside the four-world catalogue and reads as having no rank.
    EXPECT_EQ(StaticDataManager::GetWorldRank(9), Rank::None);
    EXPECT_TRUE(Queued().empty());
}

TEST_F(StaticDataManagerTest, TheSixthMedalOpensTheSecondWorldOnce) {
    // A medal stands for a ranked stage whatever the rank: six Bronze open world 2 just as six
    // Gold do, and five Gold do not.
    for (Rank rank : {Rank::Bronze, Rank::Gold}) {
        // Each pass needs a fresh run and an empty record, or the second would start with world 2
        // already open and its notice already counted.
        Restart();
        SaveSystem::ResetSave();
        for (int s = 1; s <= 5; ++s) FinishStage(1, s, rank);
        EXPECT_FALSE(StaticDataManager::unlockedWorlds()[1]);
        EXPECT_FALSE(SaveSystem::GetCurrent(2, 1).unlocked);
        FinishStage(1, 6, rank);
        EXPECT_TRUE(StaticDataManager::unlockedWorlds()[1]) << RankName(rank);
        EXPECT_EQ(Count(2, Type::Unlock), 1);
        EXPECT_TRUE(SaveSystem::GetCurrent(2, 1).unlocked);
        // A seventh medal and then a replay of stage 6 both run the updates again with world 2
        // already open, so neither may queue a second notice.
        FinishStage(1, 7, rank);
        FinishStage(1, 6, rank);
        EXPECT_EQ(Count(2, Type::Unlock), 1);
        EXPECT_FALSE(StaticDataManager::unlockedWorlds()[2]);
    }
}

TEST_F(StaticDataManagerTest, AWorldRanksAsItsWorstStageAndARiseIsAnnounced) {
    for (int s = 1; s <= 10; ++s) SaveSystem::UpdateBest(1, s, Rank::Gold);
    SaveSystem::UpdateBest(2, 1, Rank::Gold);
    SaveSystem::UpdateBest(2, 2, Rank::Silver);
    // This read also makes the run's first rank computation, which is silent. The later step from
    // None to Silver then counts as a rise and is announced.
    EXPECT_EQ(StaticDataManager::GetWorldRank(2), Rank::None);  // one stage still without a rank
    FinishStage(2, 3, Rank::Gold);
    EXPECT_EQ(StaticDataManager::GetWorldRank(2), Rank::Silver);
    EXPECT_EQ(Count(2, Type::Complete), 1);
    FinishStage(2, 2, Rank::Gold);
    EXPECT_EQ(StaticDataManager::GetWorldRank(2), Rank::Gold);
    EXPECT_EQ(Count(2, Type::Complete), 2);
    FinishStage(2, 2, Rank::Silver);  // no rise, no announcement
    EXPECT_EQ(Count(2, Type::Complete), 2);
}

TEST_F(StaticDataManagerTest, TheFirstComputationOfARunNeverAnnounces) {
    for (int s = 1; s <= 10; ++s) SaveSystem::UpdateBest(1, s, Rank::Gold);
    Restart();
    EXPECT_EQ(StaticDataManager::GetWorldRank(1), Rank::Gold);
    EXPECT_TRUE(Queued().empty());
    // Every catalogue world got its first rank.
    EXPECT_EQ(StaticDataManager::worldsRanks().size(), 4u);
    // Ten medals open world 2 at start without a notification. The run that earned them stopped before
    // unlocking world 2's first stage, so that happens now, or the world could never be entered.
    EXPECT_EQ(StaticDataManager::unlockedWorlds(), (std::vector<bool>{true, true, false, false}));
    EXPECT_TRUE(SaveSystem::GetCurrent(2, 1).unlocked);
    EXPECT_FALSE(SaveSystem::GetCurrent(3, 1).unlocked);
}

TEST_F(StaticDataManagerTest, AWorldOpenedByAnUnlockedStageClosesAtTheNextUpdate) {
    SaveSystem::UnlockLevel(3, 2);
    Restart();
    EXPECT_EQ(StaticDataManager::unlockedWorlds(), (std::vector<bool>{true, false, true, false}));
    StaticDataManager::UpdateWorldsList();
    EXPECT_EQ(StaticDataManager::unlockedWorlds(), (std::vector<bool>{true, false, false, false}));
    EXPECT_TRUE(Queued().empty());
}

TEST_F(StaticDataManagerTest, AnOpenWorldWithoutAFirstStageRecordGetsOne) {
    // Even stage 1 of world 1 loses its record here, so both open worlds need one made for them.
    SaveSystem::progress().levelsData.clear();
    SaveSystem::UpdateBest(3, 2, Rank::Bronze);  // world 3 opens by its ranked stage
    Restart();
    EXPECT_EQ(StaticDataManager::unlockedWorlds(), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(SaveSystem::GetCurrent(1, 1), (LevelData{1, 1, Rank::None, true, false}));
    EXPECT_EQ(SaveSystem::GetCurrent(3, 1), (LevelData{3, 1, Rank::None, true, false}));
    EXPECT_FALSE(SaveSystem::GetCurrent(2, 1).unlocked);
}

// The medals count the record in memory: a file left older than the play (a write that failed, the
// disk full) must not be read back over the stages just won.
TEST_F(StaticDataManagerTest, MedalsCountTheRecordInMemoryNotAnOlderFile) {
    // Computes the total before the stage is won, so the later count has to come from
    // UpdateTotalScore and not from a first read.
    StaticDataManager::totalMedals();
    SaveSystem::Save();
    const std::string older = testing::FileBytes(SavePath());
    SaveSystem::UpdateBest(1, 1, Rank::Gold);
    ASSERT_TRUE(Storage::WriteAtomic(SavePath(), older));
    StaticDataManager::UpdateTotalScore();
    // The older file holds no medal, so a count taken from it would give 0 here.
    EXPECT_EQ(StaticDataManager::totalMedals(), 1);
    EXPECT_EQ(SaveSystem::GetCurrent(1, 1).rank, Rank::Gold);
}

TEST_F(StaticDataManagerTest, TheEndingIsQueuedForTheWholeGame) {
    StaticDataManager::ShowEnding();
    EXPECT_EQ(Queued(), (std::vector<WorldUIEvent>{{0, Type::Result}}));
}

TEST_F(StaticDataManagerTest, TheRecordsMacroRanksAllButTheExceptionsAndOpensEveryWorld) {
    StaticDataManager::RecordsMacro(Rank::Silver, 2, 0);  // skips world 1 stage 3
    EXPECT_TRUE(Log::Contains("Macro: all records"));
    EXPECT_EQ(SaveSystem::GetCurrent(1, 3), (LevelData{1, 3, Rank::None, true, false}));
    EXPECT_EQ(SaveSystem::GetCurrent(4, 2), (LevelData{4, 2, Rank::Silver, true, true}));
    // The macro ranks 16 of the 17 stages, fewer than the 18 medals set for world 4, so this
    // result does not follow from the medal count alone.
    EXPECT_EQ(StaticDataManager::unlockedWorlds(), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(Count(2, Type::Unlock) + Count(3, Type::Unlock) + Count(4, Type::Unlock), 3);

    // Without a new run and record, world 2 would still hold the Silver ranks of the first call.
    Restart();
    SaveSystem::ResetSave();
    StaticDataManager::RecordsMacro(Rank::Gold, 0, 1);  // skips all of world 2
    EXPECT_EQ(SaveSystem::GetCurrent(2, 1).rank, Rank::None);
    EXPECT_EQ(SaveSystem::GetCurrent(2, 3).rank, Rank::None);
    EXPECT_EQ(SaveSystem::GetCurrent(3, 1).rank, Rank::Gold);
}

TEST_F(StaticDataManagerTest, AfterAResetOnlyTheFirstWorldStaysOpen) {
    for (int s = 1; s <= 6; ++s) FinishStage(1, s, Rank::Gold);
    SaveSystem::ResetSave();
    // Medals come before worlds, because six medals still counted would keep world 2 open.
    StaticDataManager::UpdateTotalScore();
    StaticDataManager::UpdateWorldsList();
    StaticDataManager::worldsRanks() = {};
    EXPECT_EQ(StaticDataManager::unlockedWorlds(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(StaticDataManager::GetWorldRank(1), Rank::None);
    EXPECT_EQ(StaticDataManager::totalMedals(), 0);
}

}  // namespace
}  // namespace pobbin
