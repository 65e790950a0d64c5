/*
 * Queues events on an analytics service and reads back the files it leaves on disk. CustomEvent
 * holds an event in memory; the harness's Step ends the frame and writes what is pending, so each
 * test steps before it reads. The cases take the file through the states it can meet: absent,
 * appended to, full and renamed, unreadable, and blocked by a folder of the same name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "backends/headless/Harness.hpp"
#include "platform/Log.hpp"
#include "platform/Storage.hpp"
#include "platform/services/LocalAnalyticsService.hpp"
#include "services/AnalyticsSwitch.hpp"

namespace pobbin::testing {
namespace {

namespace fs = std::filesystem;

// A line counts once its line feed is there, so a tail cut short is left out rather than parsed. A
// missing file gives an empty list; a finished line that is not JSON throws and fails the test.
std::vector<nlohmann::json> Lines(const fs::path& file) {
    std::vector<nlohmann::json> lines;
    std::string content = Storage::ReadAll(file).value_or("");
    std::size_t start = 0;
    for (std::size_t end; (end = content.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(nlohmann::json::parse(content.substr(start, end - start)));
    return lines;
}

class LocalAnalyticsServiceTest : public ::testing::Test {
protected:
    Harness h;
    // Declared after the harness because it takes the harness's data folder. The fixed clock lets
    // the time text be compared whole: 1798088400 is 2026-12-24T05:00:00Z.
    LocalAnalyticsService analytics{h.dataFolder(), [] { return std::int64_t{1798088400}; }};
};

TEST_F(LocalAnalyticsServiceTest, EventsOfAFrameAreWrittenTogetherAtItsEndOneJsonLineEach) {
    analytics.CustomEvent("level_start", {{"level_name", "Stage 1-1"}, {"level_rank", "0"}});
    analytics.CustomEvent("returning_user", {{"return_push_24", std::int32_t{1}}});
    EXPECT_FALSE(fs::exists(analytics.path())) << "written before the frame ended";
    EXPECT_EQ(analytics.pendingCount(), 2u);
    h.Step();
    EXPECT_EQ(analytics.pendingCount(), 0u);
    auto lines = Lines(analytics.path());
    ASSERT_EQ(lines.size(), 2u);
    const std::string content = Storage::ReadAll(analytics.path()).value_or("");
    // Compares the raw text, since parsing would hide the order of the keys and any stray spaces.
    EXPECT_EQ(content.substr(0, content.find('\n')),
              R"({"time":"2026-12-24T05:00:00Z","event":"level_start","params":{"level_name":"Stage 1-1","level_rank":"0"}})");
    EXPECT_EQ(lines[1]["params"]["return_push_24"], 1);
    analytics.CustomEvent("level_reset", {});
    h.Step();
    EXPECT_EQ(Lines(analytics.path()).size(), 3u) << "appended, not replaced";
}

TEST_F(LocalAnalyticsServiceTest, SwitchedOffNothingIsWritten) {
    analytics.SetEnabledQuery(AnalyticsSwitch::IsEnabled);
    AnalyticsSwitch::SetEnabled(false);
    EXPECT_EQ(analytics.CustomEvent("level_start", {}), AnalyticsResult::Disabled);
    h.Step();
    EXPECT_FALSE(fs::exists(analytics.path()));
    // The same query now gives the other answer, so the service must ask it at each event and not
    // once at the start.
    AnalyticsSwitch::SetEnabled(true);
    EXPECT_EQ(analytics.CustomEvent("level_start", {}), AnalyticsResult::Ok);
    h.Step();
    // One line, not two: the event refused while switched off was dropped, not kept for later.
    EXPECT_EQ(Lines(analytics.path()).size(), 1u);
}

// A full file is renamed to the next number and never replaced: the history keeps all its play.
TEST_F(LocalAnalyticsServiceTest, AFullFileMovesToTheNextRotatedOneAndNoneIsReplaced) {
    const std::string padding(2000, 'x');
    const auto rotated = [&] { return LocalAnalyticsService::RotatedPaths(analytics.path().parent_path()); };
    // The leading zero makes this no rotated file: it must neither count among them nor push the
    // first rotation past number 1.
    std::ofstream(analytics.path().parent_path() / "analytics.01.jsonl") << "not one of ours\n";
    int written = 0;
    // Ends at the second rotation, the first moment a rotated file could have been replaced. The
    // limit of 5000 stops the loop if rotation never comes.
    while (rotated().size() < 2 && written < 5000) {
        analytics.CustomEvent("level_start", {{"level_name", padding}});
        ++written;
        h.Step();
    }
    const auto files = rotated();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].filename(), "analytics.1.jsonl");
    EXPECT_EQ(files[1].filename(), "analytics.2.jsonl");
    std::size_t lines = Lines(analytics.path()).size();
    for (const auto& f : files) {
        EXPECT_LE(fs::file_size(f), LocalAnalyticsService::MAX_FILE_BYTES);
        lines += Lines(f).size();
    }
    // Adding up both rotated files and the current one proves that no event was lost or doubled at
    // a rename.
    EXPECT_EQ(lines, static_cast<std::size_t>(written));
}

TEST_F(LocalAnalyticsServiceTest, AnUnreadableFileIsSetAsideAndANewOneStarted) {
    // The first line is a good event and the second is not; one bad line sets the whole file
    // aside, bytes unchanged.
    const std::string broken = "{\"event\":\"level_start\"}\nthis is not an event\n";
    ASSERT_TRUE(Storage::WriteAtomic(analytics.path(), broken));
    analytics.CustomEvent("level_complete", {});
    h.Step();
    auto lines = Lines(analytics.path());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "level_complete");
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(h.dataFolder()))
        if (entry.path().filename().string().rfind("analytics.jsonl.unreadable-", 0) == 0) aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Storage::ReadAll(aside[0]), broken);
    EXPECT_TRUE(Log::Contains("line 2 is not an event"));
}

// A folder where the file belongs is set aside like an unreadable file, and the log says what it is.
TEST_F(LocalAnalyticsServiceTest, AFolderInTheFilesPlaceIsNamedForWhatItIs) {
    fs::create_directories(analytics.path());
    analytics.CustomEvent("level_complete", {});
    h.Step();
    ASSERT_EQ(Lines(analytics.path()).size(), 1u);
    EXPECT_TRUE(Log::Contains("cannot be read (it is a folder, not a file)"));
}

}  // namespace
}  // namespace pobbin::testing
