// A run killed at any moment of writing its history, rotation included, leaves every event it wrote
// in exactly one file, so the play history counts each play once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>

#include "platform/Storage.hpp"
#include "platform/services/LocalAnalyticsService.hpp"
#include "tests/platform/KillMidWrite.hpp"

namespace pobbin {
namespace {

namespace fs = std::filesystem;
using Service = LocalAnalyticsService;

std::string EventLine(long sequence) {
    return nlohmann::json{{"time", "2026-12-31T00:00:00Z"}, {"event", "level_start"}, {"params", {{"n", sequence}}}}.dump() + "\n";
}

// The sequence numbers of a file's events, in order.
std::vector<long> Sequences(const fs::path& file) {
    std::vector<long> out;
    std::istringstream lines(Storage::ReadAll(file).value_or(""));
    for (std::string line; std::getline(lines, line);) out.push_back(nlohmann::json::parse(line)["params"]["n"]);
    return out;
}

// A current file a few events short of its cap, and a rotated one before it.
long PrepareNearlyFullFiles(const fs::path& folder) {
    std::string rotated, current;
    long n = 0;
    while (rotated.size() + 200 < Service::MAX_FILE_BYTES) rotated += EventLine(n++);
    // Room for one more event: the second one the run writes rotates the files.
    while (current.size() + 2 * EventLine(n).size() <= Service::MAX_FILE_BYTES) current += EventLine(n++);
    for (const fs::path& old : Service::RotatedPaths(folder)) fs::remove(old);
    std::ofstream(folder / "analytics.1.jsonl", std::ios::trunc) << rotated;
    std::ofstream(folder / Service::FILE_NAME, std::ios::trunc) << current;
    return n;
}

void WriteEventsForEver(const fs::path& folder, long next, const std::function<void()>& started) {
    Service analytics(folder, [] { return std::int64_t{1798675200}; });
    for (long n = next;; ++n) {
        analytics.CustomEvent("level_start", {{"n", static_cast<int>(n)}});
        if (!analytics.Flush()) _exit(1);
        if (n == next) started();  // its first event is on disk
    }
}

TEST(AnalyticsRotationKillTest, AKillAtAnyMomentLeavesEveryEventInExactlyOneFile) {
    const fs::path folder = fs::temp_directory_path() / ("pobbin-rotation-kill-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::mt19937 random(31);
    std::uniform_int_distribution<long> delayMicros(0, 4000);
    int rotationsSeen = 0;
    for (int round = 0; round < 200; ++round) {
        const long first = PrepareNearlyFullFiles(folder);
        ASSERT_TRUE(testing::KillMidWrite(
            [&](const std::function<void()>& started) { WriteEventsForEver(folder, first, started); }, delayMicros(random)))
            << "round " << round;

        std::vector<long> all;
        const std::vector<fs::path> rotated = Service::RotatedPaths(folder);
        if (rotated.size() > 1) ++rotationsSeen;
        for (const fs::path& file : rotated) {
            const std::vector<long> some = Sequences(file);
            all.insert(all.end(), some.begin(), some.end());
            Storage::RemoveStaleTemporaries(file);
        }
        const std::vector<long> current = Sequences(folder / Service::FILE_NAME);
        all.insert(all.end(), current.begin(), current.end());
        ASSERT_FALSE(all.empty());
        // One run of consecutive events, none twice, reaching at least the one the child confirmed.
        for (std::size_t i = 1; i < all.size(); ++i)
            ASSERT_EQ(all[i], all[i - 1] + 1) << "round " << round << ": event " << all[i] << " after " << all[i - 1];
        ASSERT_GE(all.back(), first) << "round " << round;
        Storage::RemoveStaleTemporaries(folder / Service::FILE_NAME);
    }
    fs::remove_all(folder);
    EXPECT_GT(rotationsSeen, 20) << "the kills should fall after a rotation often";
}

}  // namespace
}  // namespace pobbin
