#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/Rank.hpp"
#include "platform/CalendarDate.hpp"

namespace pobbin {

// The daily stage's results, one best per day, kept in daily.json in the data folder apart from the
// progress record (a daily play never touches the worlds' stages):
//   {"days":[{"date":"2026-12-31","rank":3,"steps":9,"jumps":1}, ...]}
// A file that cannot be read is set aside and the record starts empty; one that cannot even be
// opened (no permission) is left alone and not written over.
class DailyRecord {
public:
    struct Day {
        CalendarDate date;
        Rank rank = Rank::None;
        int steps = 0;
        int jumps = 0;
    };

    explicit DailyRecord(std::filesystem::path file) : file_(std::move(file)) {}

    void Load();
    bool Save() const;

    // Keeps the result when it is the day's first or beats the one kept (a better medal, or the same
    // medal in fewer moves); answers the day's best after it.
    Day Record(const Day& result);
    std::optional<Day> Find(CalendarDate date) const;
    // Days played one after another up to `today`; a day not yet played today does not break it.
    int Streak(CalendarDate today) const;

    const std::vector<Day>& days() const { return days_; }
    const std::filesystem::path& file() const { return file_; }

    static constexpr const char* FILE_NAME = "daily.json";

private:
    std::filesystem::path file_;
    std::vector<Day> days_;  // by date, earliest first
    bool held_ = false;      // the file could not be opened: it is not written over
};

}  // namespace pobbin
