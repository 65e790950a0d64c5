/*
 * Turns dates into day counts and back, so that adding days is plain integer arithmetic, and reads
 * and writes them as text. DayNumber and FromDayNumber are inverses built on the same March-based
 * year and the same offset, so a change to one needs the matching change in the other.
 */
#include "platform/CalendarDate.hpp"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace pobbin {

namespace {
bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Needs a month in 1..12, as it indexes the table directly; Parse tests the month before calling
// it.
int DaysInMonth(int year, int month) {
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : DAYS[month - 1];
}

// The loop refuses a minus sign, which from_chars alone would accept. Empty text passes the loop
// but fails in from_chars.
bool Digits(std::string_view text, int& out) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return std::from_chars(text.data(), text.data() + text.size(), out).ec == std::errc();
}
}  // namespace

std::optional<CalendarDate> CalendarDate::Parse(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    CalendarDate d;
    if (!Digits(text.substr(0, 4), d.year) || !Digits(text.substr(5, 2), d.month) || !Digits(text.substr(8, 2), d.day))
        return std::nullopt;
    if (d.year < 1970 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysInMonth(d.year, d.month)) return std::nullopt;
    return d;
}

// Days from and to the civil calendar, counted in eras of 400 years so leap years need no table.
std::int64_t CalendarDate::DayNumber() const {
    // January and February count as the end of the previous year, which puts the leap day last.
    // 1970-01-01 gives y 1969, era 4, yearOfEra 369, dayOfYear 306 and dayOfEra 135080; 4 * 146097
    // + 135080 - 719468 is 0.
    const std::int64_t y = year - (month <= 2);
    // Division truncates towards zero, so negative years are shifted first to round down.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    // The fraction gives the days before a month counted from March: 0 for March, 31 for April, 61
    // for May.
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CalendarDate CalendarDate::FromDayNumber(std::int64_t days) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days before dividing by 365. On the era's last day, 146096, this is
    // (146096 - 100 + 4 - 1) / 365 = 399; without the final term it would reach 400.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Undoes the month formula: day 306 gives 10, which becomes January.
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    CalendarDate d;
    d.day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    d.year = static_cast<int>(yearOfEra + era * 400 + (d.month <= 2));
    return d;
}

CalendarDate CalendarDate::LocalToday() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // tm counts years from 1900 and months from 0, hence the additions below.
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string CalendarDate::ToString() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

}  // namespace pobbin
