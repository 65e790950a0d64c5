/*
 * Checks which notifications the game leaves scheduled after a start or a progress push, and how a
 * start from a notification is reported. StartGame builds a manager on a local notification
 * service whose clock is the test's own variable. Results are read back from the files in the
 * harness's data folder, the schedule on one side and the analytics lines on the other, so saving
 * is tested too. The choice of progress message is tested directly, without a scene.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "backends/headless/Harness.hpp"
#include "platform/Log.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Storage.hpp"
#include "platform/services/LocalAnalyticsService.hpp"
#include "platform/services/LocalNotificationService.hpp"
#include "platform/services/NotificationSchedule.hpp"
#include "services/AnalyticsDispatcher.hpp"
#include "services/AppNotificationManager.hpp"

namespace pobbin::testing {
namespace {

namespace fs = std::filesystem;
// A fixed starting time lets the tests state due times exactly.
constexpr std::int64_t START = 1798088400;

class AppNotificationManagerTest : public ::testing::Test {
protected:
    void SetUp() override { AnalyticsDispatcher::service = &analytics; }
    void TearDown() override { AnalyticsDispatcher::ResetForTests(); }

    // One start of the game: the manager is made and its scene starts.
    AppNotificationManager* StartGame(const std::string& openedFrom = "") {
        // The clock function reads now at each call, so a test moves time by changing that member.
        // Starting again keeps the data folder, and with it the schedule of the previous start.
        service = std::make_unique<LocalNotificationService>(h.dataFolder(), openedFrom, [this] { return now; });
        AppNotificationManager* manager = nullptr;
        h.Build([&] {
            manager = SceneObject::Create("Notifications")->AddComponent<AppNotificationManager>();
            manager->service = service.get();
        });
        h.Step();
        return manager;
    }
    // Loads the file into a fresh object, so entries that were never saved do not show up.
    std::vector<NotificationSchedule::Entry> Scheduled() {
        NotificationSchedule schedule(h.dataFolder() / NotificationSchedule::FILE_NAME);
        schedule.Load();
        return schedule.entries();
    }
    // Counts the quoted event name in the analytics file; an unreadable or absent file counts as
    // 0. The ++at steps past the start of each match, or find would return the same one forever.
    std::size_t Returns() {
        std::string lines = Storage::ReadAll(analytics.path()).value_or("");
        std::size_t count = 0;
        for (std::size_t at = 0; (at = lines.find("\"returning_user\"", at)) != std::string::npos; ++at) ++count;
        return count;
    }

    // Members are initialised in declaration order, and analytics takes its folder from h, so h
    // has to stay above it.
    Harness h;
    std::int64_t now = START;
    LocalAnalyticsService analytics{h.dataFolder()};
    std::unique_ptr<LocalNotificationService> service;
};

TEST_F(AppNotificationManagerTest, EveryStartSchedulesTheTwoComebackMessagesOnceEach) {
    StartGame();
    now += 30;
    AppNotificationManager* second = StartGame();
    EXPECT_EQ(AppNotificationManager::Instance.Get(), second);
    auto entries = Scheduled();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].id, "1-24h");
    EXPECT_EQ(entries[0].title, "Quest with Pobbin");
    EXPECT_EQ(entries[0].text, "Chill and beat some stages.");
    // Measured from the second start: START + 30 + 120. Two entries rather than four show that the
    // second start replaced those of the first.
    EXPECT_EQ(entries[0].due, now + 2 * 60);
    EXPECT_EQ(entries[1].id, "1-48h");
    EXPECT_EQ(entries[1].title, "Pobbin is chilling");
    EXPECT_EQ(entries[1].text, "Enjoy the music, relax and explore.");
    EXPECT_EQ(entries[1].due, now + 4 * 60);
    EXPECT_EQ(Returns(), 0u) << "a normal start is no return";
}

TEST_F(AppNotificationManagerTest, AStartFromANotificationReportsTheReturnWithItsId) {
    StartGame("1-48h");
    EXPECT_EQ(Returns(), 1u);
    std::string lines = Storage::ReadAll(analytics.path()).value_or("");
    // The one search string fixes the order of the parameters and that the flags are written as
    // numbers, without quotes.
    EXPECT_NE(lines.find(R"("return_push_value":"1-48h","return_push_24":0,"return_push_48":1)"), std::string::npos) << lines;
}

TEST_F(AppNotificationManagerTest, AProgressPushReplacesEverythingWithTheComebacksAndOneProgressMessage) {
    AppNotificationManager* manager = StartGame();
    // This extra entry must be gone after the push, which shows that the old schedule is dropped
    // and not added to.
    service->Schedule("old", "old", 60, "", "", "9-99h");
    manager->ScheduleProgressPush();
    auto entries = Scheduled();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].id, "1-24h");
    EXPECT_EQ(entries[1].id, "1-48h");
    // Due after 180 s, between the comebacks at 120 s and 240 s, yet listed last: entries are not
    // sorted by due time.
    EXPECT_EQ(entries[2].due, now + 3 * 60);
}

TEST_F(AppNotificationManagerTest, TheProgressMessageFollowsTheFirstRuleThatHolds) {
    struct Case {
        const char* what;
        ResultsReport report;
        std::map<int, Rank> worlds;
        const char* id;
        const char* text;
    };
    ResultsReport gold, ranked, played, none;
    gold.AllStages1to6Gold = ranked.AllStages1to6Ranked = played.AllPlayed = true;
    ranked.TotalStagesNotGold = 7;
    played.TotalStagesWithoutRank = 4;
    none.TotalStagesWithoutRank = 12;
    // The rows follow the order of the rules. Worlds 2 and 3 are both unranked, and the lower one
    // is named, in preference to the total of 12. With an empty table no world can be named, so
    // the total is used.
    const Case cases[] = {
        {"all gold", gold, {}, "1-30h", "Enjoy the music and rate the app."},
        {"all ranked", ranked, {}, "2-30h", "Support Pobbin to beat 7 stages to get GOLD DISC."},
        {"all played", played, {}, "3-30h", "Hi, there are 4 stages to get a DISC."},
        {"world 2 unranked", none, {{1, Rank::Gold}, {2, Rank::None}, {3, Rank::None}}, "4-30h",
         "How about to beat the World 2?"},
        {"no world table", none, {}, "5-30h", "How about to beat the 12 stages?"},
    };
    for (const Case& c : cases) {
        auto message = AppNotificationManager::ChooseProgressMessage(c.report, c.worlds);
        EXPECT_EQ(message.id, c.id) << c.what;
        EXPECT_EQ(message.text, c.text) << c.what;
    }
}

TEST_F(AppNotificationManagerTest, AnUnreadableScheduleIsSetAsideAndStartedAfresh) {
    const fs::path file = h.dataFolder() / NotificationSchedule::FILE_NAME;
    // Three ways to be unreadable: broken JSON, an entry with only its id, and an array at the top
    // level. Each one overwrites the good schedule that the previous start saved.
    for (const char* broken : {"{not json", R"({"notifications":[{"id":"1-24h"}]})", R"([1,2])"}) {
        SCOPED_TRACE(broken);
        ASSERT_TRUE(Storage::WriteAtomic(file, broken));
        StartGame();
        EXPECT_EQ(Scheduled().size(), 2u);
    }
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(h.dataFolder()))
        aside += entry.path().filename().string().rfind("notifications.json.unreadable-", 0) == 0;
    // One file per broken schedule, so a later one must not overwrite an earlier one, even though
    // the test's clock stands still between the starts.
    EXPECT_EQ(aside, 3);
}

TEST_F(AppNotificationManagerTest, AFolderInTheSchedulesPlaceIsSetAsideNamedForWhatItIs) {
    // A file cannot be saved under a name that a folder holds, so the two entries expected below
    // need the folder moved away first.
    fs::create_directories(h.dataFolder() / NotificationSchedule::FILE_NAME);
    StartGame();
    EXPECT_EQ(Scheduled().size(), 2u);
    EXPECT_TRUE(Log::Contains("cannot be read (it is a folder, not a file)"));
}

}  // namespace
}  // namespace pobbin::testing
