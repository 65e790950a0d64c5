#pragma once
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pobbin {

// A day of the proleptic Gregorian calendar, as a player names it: no time, no zone. Days count
// from 1970-01-01 so that "the day before" and "the next day" cross months and years plainly.
struct CalendarDate {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31

    // Only "YYYY-MM-DD" naming a real day (years 1970 to 9999); nothing for anything else.
    static std::optional<CalendarDate> Parse(std::string_view text);
    static CalendarDate FromDayNumber(std::int64_t days);
    // The player's own day: the local date of the system clock.
    static CalendarDate LocalToday();

    std::int64_t DayNumber() const;
    CalendarDate AddDays(std::int64_t days) const { return FromDayNumber(DayNumber() + days); }
    std::string ToString() const;  // "YYYY-MM-DD"

    auto operator<=>(const CalendarDate&) const = default;
};

// Where a feature reads what day it is; tests and scripted runs hand in a fixed one.
using DateClock = std::function<CalendarDate()>;

}  // namespace pobbin
