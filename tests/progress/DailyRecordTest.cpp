/*
 * Checks calendar dates and the file-backed record of daily results: date parsing and day
 * arithmetic, which of two results for one day is kept, how the file is saved, and how a streak is
 * counted. The fixture gives each of its tests a temporary folder, so a file one test saves or
 * breaks is not seen by another. Tests save through one DailyRecord and read back through a second
 * one, so what they compare has come from disk and not from memory.
 */
#include "progress/DailyRecord.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/Log.hpp"
#include "platform/Storage.hpp"

namespace pobbin::testing {
namespace {

namespace fs = std::filesystem;

// Parse's answer is dereferenced without a check, so pass only real days here; the bad texts below
// go to Parse itself.
CalendarDate Date(const char* text) { return *CalendarDate::Parse(text); }

class DailyRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pobbin-daily-XXXXXX").string();
        // mkdtemp writes the folder's final name over the X's in place, so the pattern must be a
        // writable string and folder can be set only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    // A new record has nothing in memory, so its days can only come from the file. Loading has a
    // side effect: a file that cannot be read is moved aside.
    DailyRecord Loaded() {
        DailyRecord record(file());
        record.Load();
        return record;
    }
    fs::path file() const { return folder / DailyRecord::FILE_NAME; }
    // rfind with position 0 can match only at the start of the name, which makes it a prefix test;
    // the rest of the name differs from file to file.
    std::vector<fs::path> Aside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().rfind("daily.json.unreadable-", 0) == 0) found.push_back(entry.path());
        return found;
    }

    fs::path folder;
};

TEST(CalendarDateTest, ReadsOnlyRealDaysAndCountsAcrossMonthsAndYears) {
    // 2026 is not a leap year and April has 30 days, so both of those days are unreal. The others
    // break the fixed form (a one-digit month, a trailing letter, no dashes, a sign in place of a
    // digit), have a month or day out of range, or come before 1970.
    for (const char* bad : {"2026-02-29", "2024-13-01", "2024-04-31", "2024-1-01", "2024-01-01x", "20240101", "1969-12-31",
                            "+024-01-01", "2024-00-10", ""})
        EXPECT_FALSE(CalendarDate::Parse(bad)) << bad;
    struct Case {
        const char* day;
        int add;
        const char* expected;
    };
    // 2100 divides by 100 but not by 400, so it has no 29 February, while 2000 has one. Adding 365
    // to 2026-01-31 lands on the same day of 2027 because no leap day lies between.
    const Case cases[] = {
        {"2024-02-28", 1, "2024-02-29"}, {"2024-02-29", 1, "2024-03-01"}, {"2100-02-28", 1, "2100-03-01"},
        {"2000-02-28", 1, "2000-02-29"}, {"2026-12-31", 1, "2027-01-01"}, {"2027-01-01", -1, "2026-12-31"},
        {"2026-03-01", -1, "2026-02-28"}, {"1970-01-01", 0, "1970-01-01"}, {"2026-01-31", 365, "2027-01-31"},
    };
    for (const Case& c : cases) EXPECT_EQ(Date(c.day).AddDays(c.add).ToString(), c.expected) << c.day << " + " << c.add;
    EXPECT_EQ(Date("1970-01-01").DayNumber(), 0);
    // The 57 years from 1970 to 2027 give 57 * 365 = 20805 days plus 14 leap days, so 2027-01-01
    // is day 20819 and the day before it is 20818.
    EXPECT_EQ(Date("2026-12-31").DayNumber(), 20818);
}

TEST_F(DailyRecordTest, DaysRoundTripInDateOrderAndAReplayKeepsTheBest) {
    DailyRecord record(file());
    record.Load();
    EXPECT_TRUE(record.days().empty()) << "no file yet: an empty record";
    // The later day goes in first, so the date order seen after reloading cannot come from the
    // order of insertion.
    record.Record({Date("2026-12-31"), Rank::Silver, 10, 2});
    record.Record({Date("2026-12-30"), Rank::Gold, 8, 1});
    struct Replay {
        DailyRecord::Day result;
        Rank keptRank;
        int keptSteps;
    };
    // The rows build on each other, as all go into one record: the third lowers the kept Silver
    // from 10 steps to 9, and the fourth is judged against that. Rank decides first and steps only
    // break a tie, so Gold in 12 beats Silver in 9.
    const Replay replays[] = {
        {{Date("2026-12-31"), Rank::Bronze, 4, 0}, Rank::Silver, 10},  // a lower medal, though shorter
        {{Date("2026-12-31"), Rank::Silver, 11, 2}, Rank::Silver, 10}, // the same medal in more moves
        {{Date("2026-12-31"), Rank::Silver, 9, 2}, Rank::Silver, 9},   // the same medal in fewer
        {{Date("2026-12-31"), Rank::Gold, 12, 3}, Rank::Gold, 12},     // a better medal, in more moves
    };
    for (const Replay& r : replays) {
        DailyRecord::Day best = record.Record(r.result);
        EXPECT_EQ(best.rank, r.keptRank);
        EXPECT_EQ(best.steps, r.keptSteps);
    }
    ASSERT_TRUE(record.Save());

    DailyRecord again = Loaded();
    ASSERT_EQ(again.days().size(), 2u);
    EXPECT_EQ(again.days()[0].date.ToString(), "2026-12-30");
    EXPECT_EQ(again.days()[1].rank, Rank::Gold);
    EXPECT_EQ(again.days()[1].steps, 12);
    EXPECT_EQ(again.days()[1].jumps, 3);
}

// The file is replaced whole or not at all: a write that cannot finish leaves the last one as it was.
TEST_F(DailyRecordTest, AWriteThatCannotFinishLeavesTheKeptFileWhole) {
    DailyRecord record(file());
    record.Record({Date("2026-12-30"), Rank::Gold, 8, 1});
    ASSERT_TRUE(record.Save());
    const std::string kept = *Storage::ReadAll(file());
    // A directory cannot be opened as a file for writing, so one placed under the temporary name
    // makes Save fail before the kept file is touched.
    fs::create_directories(folder / ("daily.json.tmp." + std::to_string(getpid())));  // where the write would start
    record.Record({Date("2026-12-31"), Rank::Bronze, 20, 4});
    EXPECT_FALSE(record.Save());
    EXPECT_EQ(*Storage::ReadAll(file()), kept);
    EXPECT_EQ(Loaded().days().size(), 1u);
}

TEST_F(DailyRecordTest, AnUnreadableFileIsKeptAsideAndTheRecordStartsAfresh) {
    // Text that parses as JSON is still refused when it holds a day that does not exist, a rank
    // out of range, or an array at the top. An empty file is unreadable too, unlike an absent one,
    // which gives an empty record.
    const char* broken[] = {"{not json", R"({"days":[{"date":"2026-02-30","rank":3,"steps":1,"jumps":0}]})",
                            R"({"days":[{"date":"2026-01-02","rank":7,"steps":1,"jumps":0}]})", R"([1,2])", ""};
    for (const char* bytes : broken) {
        SCOPED_TRACE(bytes);
        ASSERT_TRUE(Storage::WriteAtomic(file(), bytes));
        DailyRecord record = Loaded();
        EXPECT_TRUE(record.days().empty());
        EXPECT_FALSE(fs::exists(file())) << "moved, not left to be written over";
        // Saving must work again once the bad file is out of the way. The next round then
        // overwrites this good file with its own broken bytes.
        record.Record({Date("2026-12-31"), Rank::Gold, 5, 0});
        EXPECT_TRUE(record.Save());
        EXPECT_EQ(Loaded().days().size(), 1u);
    }
    const auto aside = Aside();
    // Five broken files must leave five set aside: a later one may not take the name of an earlier
    // one.
    ASSERT_EQ(aside.size(), std::size(broken));
    EXPECT_TRUE(Log::Contains("cannot be read (it is not JSON)"));
}

// A day not yet played today does not end the streak: 29 and 30 December seen from the 31st still
// count 2. Once yesterday is missing as well, the streak is 0.
TEST_F(DailyRecordTest, TheStreakCountsDaysPlayedOneAfterAnother) {
    struct Case {
        const char* what;
        std::vector<const char*> played;
        const char* today;
        int streak;
    };
    const Case cases[] = {
        {"nothing played", {}, "2026-12-31", 0},
        {"today only", {"2026-12-31"}, "2026-12-31", 1},
        {"three days to today", {"2026-12-29", "2026-12-30", "2026-12-31"}, "2026-12-31", 3},
        {"up to yesterday, today still open", {"2026-12-29", "2026-12-30"}, "2026-12-31", 2},
        {"a day missed", {"2026-12-28", "2026-12-30", "2026-12-31"}, "2026-12-31", 2},
        {"two days since the last", {"2026-12-28", "2026-12-29"}, "2026-12-31", 0},
        {"over a month's end", {"2026-01-30", "2026-01-31", "2026-02-01"}, "2026-02-01", 3},
        {"over a leap day", {"2028-02-28", "2028-02-29", "2028-03-01"}, "2028-03-01", 3},
        {"over the year's end", {"2026-12-30", "2026-12-31", "2027-01-01", "2027-01-02"}, "2027-01-02", 4},
        {"a gap across the year's end", {"2026-12-30", "2027-01-01"}, "2027-01-01", 1},
    };
    for (const Case& c : cases) {
        // Nothing is loaded or saved in this loop, so each case starts empty and the path is only
        // a distinct name.
        DailyRecord record(folder / c.what);
        for (const char* day : c.played) record.Record({Date(day), Rank::Bronze, 3, 0});
        EXPECT_EQ(record.Streak(Date(c.today)), c.streak) << c.what;
    }
}

}  // namespace
}  // namespace pobbin::testing
