/*
 * Runs the play, stats and notifications commands in-process against a private data folder and
 * checks what they write, print and return. Plays go through the play command, which appends
 * events to analytics.jsonl; the tests then read that file directly or let the stats command sum
 * it up together with rotated files. Notifications are scheduled through the local service and
 * delivered by the command at a fixed time through a fake poster. The data folder and the
 * preferences are shared by the whole process, so the fixture resets both after a test.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/NotificationsCommand.hpp"
#include "app/PlayStageCommand.hpp"
#include "app/StatsCommand.hpp"
#include "content/GameAssets.hpp"
#include "platform/Preferences.hpp"
#include "platform/Storage.hpp"
#include "platform/UtcTime.hpp"
#include "platform/services/INotificationPoster.hpp"
#include "platform/services/LocalNotificationService.hpp"
#include "services/AnalyticsSwitch.hpp"

using namespace pobbin;
namespace fs = std::filesystem;

namespace {

// A data folder of its own for each test, gone afterwards.
class ServicesCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel runs apart and the test name keeps the tests of one run
        // apart. Whatever an aborted run left under the same path is removed before use.
        folder = fs::temp_directory_path() / ("pobbin-services-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        // Both resets act on process-wide state. Without them the next test could go on using a
        // folder that is deleted here.
        Storage::ResetDataFolder();
        Preferences::ResetForTests();
        fs::remove_all(folder);
    }
    // Events of successive calls pile up in the same analytics.jsonl. A fall also ends with status
    // 0, so callers can ignore the result and judge a play by its events.
    int Play(const std::string& moves) {
        std::ostringstream out, err;
        const fs::path stage = GameDataFolder() / "stages" / "Level101.stage";
        int status = RunPlayStageCommand({stage.string(), "--moves", moves, "--data-dir", folder.string()}, out, err);
        EXPECT_EQ(status, 0) << err.str();
        return status;
    }
    std::vector<nlohmann::ordered_json> Events() {
        std::vector<nlohmann::ordered_json> events;
        // A missing file reads as no events, so a test that expects some fails on the count. A
        // line that is not JSON throws from parse and fails the test.
        std::istringstream lines(Storage::ReadAll(folder / "analytics.jsonl").value_or(""));
        for (std::string line; std::getline(lines, line);) events.push_back(nlohmann::ordered_json::parse(line));
        return events;
    }
    fs::path folder;
};

TEST_F(ServicesCommandsTest, PlayingAStageRecordsItsStartFinishAndRestartWithTheirParameters) {
    Play("URRUU");  // the goal, with Gold
    Play("L");      // a step into the void: the stage restarts
    auto events = Events();
    // Each pair is an event and its level_rank: the Gold finish is recorded as "3", while starts
    // and the restart carry "0".
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"level_start", "0"}, {"level_complete", "3"}, {"level_start", "0"}, {"level_reset", "0"}};
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i]["event"], expected[i].first) << i;
        nlohmann::ordered_json params = {{"level_name", "Stage 1-1"},
                                         {"level_index", "1"},
                                         {"world_level", "1"},
                                         {"level_rank", expected[i].second}};
        // A finish carries the counts it was made with.
        if (expected[i].first == "level_complete") params.update({{"level_steps", "5"}, {"level_jumps", "0"}});
        // Comparing the dumps of ordered JSON checks key order and value types too: numbers must
        // be stored as strings, and a finish has its steps and jumps after the rank.
        EXPECT_EQ(events[i]["params"].dump(), params.dump()) << i;
    }
    std::ostringstream out, err;
    EXPECT_EQ(RunStatsCommand({"--data-dir", folder.string()}, out, err), 0);
    EXPECT_NE(out.str().find("Stages played: 2 (1 different), finished: 1, restarted: 1"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("  1-1       2         1         1  Gold        5      0     0:0"), std::string::npos) << out.str();
}

// What stats --json says is what was played, over every file of the history: a rotated file from
// before finishes carried their counts, one rotated since, and the current one.
TEST_F(ServicesCommandsTest, StatsJsonMatchesWhatWasPlayedAcrossEveryRotatedFile) {
    std::ofstream(folder / "analytics.1.jsonl")
        << R"({"time":"2026-12-20T10:00:00Z","event":"level_start","params":{"level_index":"1","world_level":"1","level_rank":"0"}})" "\n"
           R"({"time":"2026-12-20T10:00:40Z","event":"level_complete","params":{"level_index":"1","world_level":"1","level_rank":"1"}})" "\n"
           R"({"time":"2026-12-20T10:01:00Z","event":"level_start","params":{"level_index":"2","world_level":"1","level_rank":"0"}})" "\n";
    // Taken before the plays, so a run that crosses midnight still finds last_played at or after
    // it. Dates written year first compare correctly as text.
    const std::string today = UtcTime::Format(UtcTime::Now(), "%Y-%m-%d");
    Play("URLRRUU");  // Silver, 7 steps
    // With the current file moved away the next play starts a new analytics.jsonl, so the history
    // now spans three files.
    fs::rename(folder / "analytics.jsonl", folder / "analytics.2.jsonl");  // as the game rotates a full file
    Play("URRUU");  // Gold, 5 steps
    Play("L");      // restarted
    std::ostringstream played, playErr;
    // Of the six moves five are steps and one is a jump, the counts expected of stage 4 further
    // down.
    ASSERT_EQ(RunPlayStageCommand({(GameDataFolder() / "stages" / "Level104.stage").string(), "--moves", "RRUUJU", "--as", "1-4",
                                   "--data-dir", folder.string()},
                                  played, playErr),
              0)
        << playErr.str();

    std::ostringstream out, err;
    ASSERT_EQ(RunStatsCommand({"--json", "--data-dir", folder.string()}, out, err), 0) << err.str();
    // The last argument turns parse exceptions off: bad output becomes a discarded value, which
    // fails the is_object check and prints the text.
    const auto stats = nlohmann::json::parse(out.str(), nullptr, false);
    ASSERT_TRUE(stats.is_object()) << out.str();
    ASSERT_TRUE(stats["stages"].is_array());
    ASSERT_EQ(stats["stages"].size(), 3u) << out.str();
    // The sets are compared whole, so a key that is added to the output fails the test just as a
    // lost one does.
    const std::set<std::string> keys = {"world", "stage", "played", "finished", "restarted", "best_medal", "latest_medal",
                                        "fewest_steps", "fewest_jumps", "fastest_seconds", "last_played", "seconds_played"};
    for (const auto& s : stats["stages"]) {
        std::set<std::string> found;
        for (const auto& [key, value] : s.items()) found.insert(key);
        EXPECT_EQ(found, keys) << s.dump();
    }
    const auto& first = stats["stages"][0];
    EXPECT_EQ(first["world"], 1);
    EXPECT_EQ(first["stage"], 1);
    // One play from the old file, the Silver, the Gold and the fall make 4; all but the fall are
    // finishes, which makes 3.
    EXPECT_EQ(first["played"], 4);
    EXPECT_EQ(first["finished"], 3);
    EXPECT_EQ(first["restarted"], 1);
    EXPECT_EQ(first["best_medal"], "Gold");
    EXPECT_EQ(first["latest_medal"], "Gold");
    // The old finish carries no counts, so the minimum is between 7 steps for Silver and 5 for
    // Gold. Taking the absent count as 0 would fail here.
    EXPECT_EQ(first["fewest_steps"], 5);
    EXPECT_EQ(first["fewest_jumps"], 0);
    // The runs just played took well under the 40 s of the old one.
    ASSERT_TRUE(first["fastest_seconds"].is_number_integer());
    EXPECT_LT(first["fastest_seconds"].get<int>(), 40);
    EXPECT_GE(first["last_played"].get<std::string>(), today);
    // Started once long ago and never finished: nothing to tell of counts or times.
    const auto& never = stats["stages"][1];
    EXPECT_EQ(never["stage"], 2);
    EXPECT_EQ(never["finished"], 0);
    EXPECT_EQ(never["best_medal"], "None");
    // Null keeps "no finish yet" apart from a real zero, such as the 0 jumps of stage 1 above.
    EXPECT_TRUE(never["fewest_steps"].is_null() && never["fewest_jumps"].is_null() && never["fastest_seconds"].is_null());
    EXPECT_EQ(never["last_played"], "2026-12-20");
    const auto& fourth = stats["stages"][2];
    EXPECT_EQ(fourth["stage"], 4);
    EXPECT_EQ(fourth["best_medal"], "Gold");
    EXPECT_EQ(fourth["fewest_steps"], 5);
    EXPECT_EQ(fourth["fewest_jumps"], 1);
    // Stages 1, 2 and 4 add up to 4 + 1 + 1 plays and 3 + 0 + 1 finishes.
    EXPECT_EQ(stats["totals"]["played"], 6);
    EXPECT_EQ(stats["totals"]["finished"], 4);
    EXPECT_EQ(stats["unreadable_lines"], 0);
}

TEST_F(ServicesCommandsTest, WithAnalyticsOffNoFileAppearsAndTheSaveIsStillWritten) {
    // The switch has to be saved into this folder before the preferences are reset, since the play
    // is pointed at the folder through --data-dir.
    Storage::SetDataFolder(folder);
    AnalyticsSwitch::SetEnabled(false);
    ASSERT_TRUE(Preferences::Save());
    Preferences::ResetForTests();
    Play("URRUU");
    EXPECT_FALSE(fs::exists(folder / "analytics.jsonl"));
    EXPECT_TRUE(fs::exists(folder / "p.zud"));
    std::ostringstream out, err;
    RunStatsCommand({"--data-dir", folder.string()}, out, err);
    EXPECT_NE(out.str().find("Analytics are switched off"), std::string::npos) << out.str();
}

// A history that cannot be read is not an empty one: stats says which file and fails.
TEST_F(ServicesCommandsTest, StatsOnAnUnreadableHistorySaysSoAndFails) {
    const fs::path file = folder / "analytics.jsonl";
    auto asFolder = [&] { fs::create_directory(file); };
    // Opening a pipe for reading blocks until a writer comes, so a command that simply opened the
    // path would hang here.
    auto asPipe = [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); };
    auto asLoop = [&] { fs::create_symlink(file, file); };
    for (const std::function<void()>& make : std::vector<std::function<void()>>{asFolder, asPipe, asLoop}) {
        // Clears the previous kind of obstacle; creating the next one would fail on a path already
        // in use.
        fs::remove_all(file);
        make();
        std::ostringstream out, err;
        EXPECT_EQ(RunStatsCommand({"--data-dir", folder.string()}, out, err), 1);
        EXPECT_NE(err.str().find("pobbin stats: " + file.string() + ": "), std::string::npos) << err.str();
        EXPECT_EQ(out.str().find("No stage play is recorded"), std::string::npos) << out.str();
    }
}

// Stands in for the desktop: it keeps the ids it was asked to post, can play an absent service,
// and returns from waiting at once without reporting anything opened.
class FakePoster : public INotificationPoster {
public:
    bool present = true;
    std::vector<std::string> posted;
    // The comma expression sets the error text and yields false, so the text is written only when
    // the service is absent.
    bool Connect(std::string& error) override { return present || (error = "no notification service", false); }
    bool Post(const std::string& id, const std::string&, const std::string&, std::string&) override {
        posted.push_back(id);
        return true;
    }
    void WaitForOpened(double, const std::function<void(const std::string&)>&) override {}
};

TEST_F(ServicesCommandsTest, DeliveryPostsOnlyWhatIsDueAndKeepsEverythingWhenItCannotPost) {
    // In seconds since 1970: 2026-12-24T05:00:00Z. The service gets it as its clock, so the delays
    // of 120 and 240 s fall at 05:02 and 05:04.
    const std::int64_t start = 1798088400;
    LocalNotificationService service(folder, "", [&] { return start; });
    service.Schedule("Quest with Pobbin", "Chill and beat some stages.", 120, "", "", "1-24h");
    service.Schedule("Pobbin is chilling", "Enjoy the music, relax and explore.", 240, "", "", "1-48h");
    // 150 s after the start the first notification is 30 s overdue and the second is 90 s away,
    // which the list shows as 2 min.
    const std::string between = std::to_string(start + 150);
    // Adds the test's folder and fixed time to each call, so no result depends on the real clock.
    // The text joins both streams, because some messages are errors and others are listings.
    auto run = [&](std::vector<std::string> args, INotificationPoster* poster, std::string* text = nullptr) {
        args.insert(args.end(), {"--data-dir", folder.string(), "--now", between});
        std::ostringstream out, err;
        int status = RunNotificationsCommand(args, out, err, poster);
        if (text) *text = out.str() + err.str();
        return status;
    };
    FakePoster absent;
    absent.present = false;
    std::string said;
    EXPECT_EQ(run({"deliver"}, &absent, &said), 1);
    EXPECT_NE(said.find("no notification service; the 1 due notifications are kept"), std::string::npos) << said;
    // With no poster at all the command fails as well, and the listing that follows proves the due
    // notification survived both failures.
    EXPECT_EQ(run({"deliver"}, nullptr, &said), 1);
    EXPECT_NE(said.find("cannot post"), std::string::npos) << said;
    run({}, nullptr, &said);
    EXPECT_NE(said.find("1-24h  2026-12-24T05:02:00Z (due)"), std::string::npos) << said;
    EXPECT_NE(said.find("1-48h  2026-12-24T05:04:00Z (in 2 min)"), std::string::npos) << said;

    FakePoster desktop;
    EXPECT_EQ(run({"deliver"}, &desktop), 0);
    EXPECT_EQ(desktop.posted, std::vector<std::string>{"1-24h"});
    // The second delivery finds nothing due and still succeeds; having nothing to post is not an
    // error.
    EXPECT_EQ(run({"deliver"}, &desktop), 0);
    EXPECT_EQ(desktop.posted.size(), 1u) << "a delivered notification is not posted twice";
    run({}, nullptr, &said);
    EXPECT_EQ(said.find("1-24h"), std::string::npos) << said;
    EXPECT_NE(said.find("1-48h"), std::string::npos) << said;
    // NaN compares false with any bound, so a plain range check would let it through; it needs a
    // refusal of its own.
    for (const char* bad : {"nan", "inf", "-1", "1e9"}) EXPECT_EQ(run({"deliver", "--wait", bad}, &desktop), 2) << bad;
    EXPECT_EQ(run({"deliver", "--wait"}, &desktop), 2);
}

}  // namespace
