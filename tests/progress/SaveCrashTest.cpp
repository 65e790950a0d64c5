/*
 * Kills a process that is saving without pause, 200 times at varying moments, and checks after
 * each kill that the file on disk still loads as one whole record.
 */
#include <gtest/gtest.h>

#include <random>

#include "ProgressTestSupport.hpp"
#include "tests/platform/KillMidWrite.hpp"

namespace pobbin {
namespace {

using testing::ProgressTest;

// A save interrupted at any moment leaves a file that loads as a whole record, old or new.
TEST_F(ProgressTest, ASaveKilledAtAnyMomentLeavesALoadableFile) {
    UseCatalogue({10, 10});
    ASSERT_TRUE(SaveSystem::Save());
    // A fixed seed gives the same delays on every run, though where in a write the kill lands
    // still depends on timing.
    std::mt19937 random(12345);
    std::uniform_int_distribution<long> delayMicros(0, 3000);
    for (int round = 0; round < 200; ++round) {
        const bool killed = testing::KillMidWrite(
            [](const std::function<void()>& started) {
                // The loop has no end, so the writer can stop only by being killed. It signals
                // after its first save, so the file holds a skin made of 's' by then.
                for (int i = 0;; ++i) {
                    SaveSystem::progress().currentSkin = std::string(1 + i % 5000, 's');  // vary the file size
                    SaveSystem::UpdateBest(1 + i % 2, 1 + i % 10, static_cast<Rank>(i % 4));
                    if (i == 0) started();
                }
            },
            delayMicros(random));
        ASSERT_TRUE(killed) << "round " << round;

        Restart();
        const ProgressData& p = SaveSystem::progress();
        ASSERT_TRUE(SaveSystem::lastLoadFault().empty()) << "round " << round << ": " << SaveSystem::lastLoadFault();
        // The loop stays within worlds 1 to 2 and stages 1 to 10, so no record is ever added to
        // the 20.
        ASSERT_EQ(p.levelsData.size(), 20u);
        ASSERT_FALSE(p.currentSkin.empty());
        ASSERT_EQ(p.currentSkin.find_first_not_of('s'), std::string::npos);
    }
}

}  // namespace
}  // namespace pobbin
