/*
 * Checks that collectable counts are kept per world and stage, that asking for an unknown entry
 * creates it with 0, and that a reference to a world stays valid while more worlds are added.
 */
#include "progress/CollectableList.hpp"

#include <gtest/gtest.h>

#include "platform/Log.hpp"

namespace pobbin {
namespace {

TEST(CollectableListTest, EntriesAreCreatedOnceAndStayPut) {
    CollectableList::ResetForTests();
    Log::Clear();
    CollectableList::WorldData& first = CollectableList::GetWorldData(3);
    EXPECT_TRUE(Log::Contains("World 3 not found. Creating a new one."));
    // The stage comes first and the world second. Even this read leaves an entry for stage 7
    // behind.
    EXPECT_EQ(CollectableList::GetStageData(7, 3), 0);
    EXPECT_EQ(first.stagesData.count(7), 1u);
    first.stagesData[7] = 4;
    for (int w = 10; w < 40; ++w) CollectableList::GetWorldData(w);  // growth leaves `first` valid
    EXPECT_EQ(CollectableList::GetStageData(7, 3), 4);
    EXPECT_EQ(&CollectableList::GetWorldData(3), &first);
    EXPECT_EQ(Log::Count("World 3 not found"), 1);
    EXPECT_EQ(CollectableList::GetStageData(1, 99), 0);
    EXPECT_EQ(CollectableList::worldsList.back().index, 99);
    CollectableList::ResetForTests();
}

}  // namespace
}  // namespace pobbin
