/*
 * Keeps the daily results in memory as a list sorted by date, one entry a date, and carries it to
 * and from a JSON file. Load parses the file into a separate list, then passes each day through
 * Record, the one place that inserts, so order and uniqueness hold whatever the file contained.
 * Record changes memory only, so Save must follow for a result to reach the disk. Once a load ends
 * as Held, Save refuses until a later Load ends otherwise.
 */
#include "progress/DailyRecord.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/FileAside.hpp"
#include "platform/Storage.hpp"

namespace pobbin {

namespace {
constexpr const char* LOG_CATEGORY = "daily";
constexpr std::size_t MAX_FILE_BYTES = 4u << 20;  // ten thousand years of days fit in far less

// Both bounds are allowed. A number written as 3.0 is refused, since the parser holds it as a
// float, and out keeps its value on failure.
bool WholeNumber(const nlohmann::json& entry, const char* key, int low, int high, int& out) {
    if (!entry.contains(key) || !entry[key].is_number_integer()) return false;
    const auto value = entry[key].get<std::int64_t>();
    if (value < low || value > high) return false;
    out = static_cast<int>(value);
    return true;
}

bool ParseDay(const nlohmann::json& e, DailyRecord::Day& day) {
    if (!e.is_object() || !e.contains("date") || !e["date"].is_string()) return false;
    auto date = CalendarDate::Parse(e["date"].get<std::string>());
    int rank = 0;
    if (!date || !WholeNumber(e, "rank", 0, 3, rank) || !WholeNumber(e, "steps", 0, 1 << 30, day.steps) ||
        !WholeNumber(e, "jumps", 0, 1 << 30, day.jumps))
        return false;
    day.date = *date;
    day.rank = static_cast<Rank>(rank);
    return true;
}

// The days of the file, or a fault naming what is wrong.
bool Parse(const std::string& bytes, std::vector<DailyRecord::Day>& out, std::string& fault) {
    // With exceptions turned off, malformed text comes back as a discarded value instead of
    // throwing.
    auto json = nlohmann::json::parse(bytes, nullptr, false);
    if (json.is_discarded()) return fault = "it is not JSON", false;
    if (!json.is_object() || !json.contains("days") || !json["days"].is_array()) return fault = "it has no \"days\" list", false;
    for (const auto& e : json["days"]) {
        DailyRecord::Day day;
        // One bad day fails the whole parse, though out may already hold the days before it.
        if (!ParseDay(e, day)) return fault = "a day lacks its date, medal, steps or jumps", false;
        out.push_back(day);
    }
    return true;
}

// With equal ranks, 9 steps and 1 jump (10) beat 8 steps and 3 jumps (11). A full tie is no win,
// so the result kept first stays.
bool Beats(const DailyRecord::Day& a, const DailyRecord::Day& b) {
    if (a.rank != b.rank) return a.rank > b.rank;
    return a.steps + a.jumps < b.steps + b.jumps;
}
}  // namespace

void DailyRecord::Load() {
    days_.clear();
    static const KeptFileWords WORDS{"the daily stage's results", "no daily result is kept until it can be read",
                                     "the record starts afresh"};
    std::vector<Day> days;
    const KeptFileLoad load = LoadKeptFile(file_, MAX_FILE_BYTES, LOG_CATEGORY, WORDS, [&days](const std::string& bytes, std::string& fault) {
        return Parse(bytes, days, fault);
    });
    held_ = load == KeptFileLoad::Held;
    // One best per day, in date order, whatever order (or repeats) the file had.
    if (load == KeptFileLoad::Read)
        for (const Day& day : days) Record(day);
}

bool DailyRecord::Save() const {
    if (held_) return false;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Day& d : days_)
        list.push_back({{"date", d.date.ToString()}, {"rank", static_cast<int>(d.rank)}, {"steps", d.steps}, {"jumps", d.jumps}});
    nlohmann::ordered_json file = {{"days", list}};
    return Storage::WriteAtomic(file_, file.dump(2) + "\n");
}

DailyRecord::Day DailyRecord::Record(const Day& result) {
    // The search relies on the date order and finds the first day not before the result's: either
    // the same date or the place to insert.
    auto at = std::lower_bound(days_.begin(), days_.end(), result.date, [](const Day& d, CalendarDate date) { return d.date < date; });
    if (at == days_.end() || at->date != result.date) return *days_.insert(at, result);
    if (Beats(result, *at)) *at = result;
    return *at;
}

std::optional<DailyRecord::Day> DailyRecord::Find(CalendarDate date) const {
    for (const Day& d : days_)
        if (d.date == date) return d;
    return std::nullopt;
}

int DailyRecord::Streak(CalendarDate today) const {
    // With today unplayed and the two days before it played, the count starts at yesterday and
    // gives 2; playing today makes it 3.
    CalendarDate day = Find(today) ? today : today.AddDays(-1);
    int streak = 0;
    while (Find(day)) {
        ++streak;
        day = day.AddDays(-1);
    }
    return streak;
}

}  // namespace pobbin
