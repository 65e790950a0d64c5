#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <random>

#include "ProgressTestSupport.hpp"

namespace pobbin {
namespace {

using testing::ProgressTest;

// A save interrupted at any moment leaves a file that loads as a whole record, old or new.
TEST_F(ProgressTest, ASaveKilledAtAnyMomentLeavesALoadableFile) {
    UseCatalogue({10, 10});
    ASSERT_TRUE(SaveSystem::Save());
    std::mt19937 random(12345);
    std::uniform_int_distribution<long> delayMicros(0, 3000);
    for (int round = 0; round < 200; ++round) {
        int saving[2];
        ASSERT_EQ(pipe(saving), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(saving[0]);
            for (int i = 0;; ++i) {
                SaveSystem::progress().currentSkin = std::string(1 + i % 5000, 's');  // vary the file size
                SaveSystem::UpdateBest(1 + i % 2, 1 + i % 10, static_cast<Rank>(i % 4));
                if (i == 0 && write(saving[1], "s", 1) != 1) _exit(1);
            }
        }
        close(saving[1]);
        // The kill comes only once the child is in its loop of saves, however slow the machine is.
        char started = 0;
        ASSERT_EQ(read(saving[0], &started, 1), 1);
        close(saving[0]);
        const timespec pause{0, delayMicros(random) * 1000};
        nanosleep(&pause, nullptr);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        Restart();
        const ProgressData& p = SaveSystem::progress();
        ASSERT_TRUE(SaveSystem::lastLoadFault().empty()) << "round " << round << ": " << SaveSystem::lastLoadFault();
        ASSERT_EQ(p.levelsData.size(), 20u);
        ASSERT_FALSE(p.currentSkin.empty());
        ASSERT_EQ(p.currentSkin.find_first_not_of('s'), std::string::npos);
    }
}

}  // namespace
}  // namespace pobbin
