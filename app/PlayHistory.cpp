/*
 * Rebuilds play statistics per stage from analytics text with one JSON object to a line. Read cuts
 * the text into lines and Add applies each to its stage, remembering a start so that the next
 * stage event can close it and yield a time. That open start outlives a call to Read, so files
 * must be read in time order, and a start at the end of one can be closed by the next.
 */
#include "app/PlayHistory.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ctime>
#include <string>

namespace pobbin {

namespace {
// Numbers are expected as strings, so a bare JSON number gives -1 just as a missing key does.
int Number(const nlohmann::json& params, const char* key) {
    if (!params.contains(key) || !params[key].is_string()) return -1;
    try {
        return std::stoi(params[key].get<std::string>());
    } catch (...) {
        return -1;
    }
}

// "2026-12-24T05:00:00Z" as seconds since 1970, or -1.
std::int64_t Seconds(const nlohmann::json& line) {
    if (!line.contains("time") || !line["time"].is_string()) return -1;
    std::tm utc{};
    const std::string text = line["time"];
    if (!strptime(text.c_str(), "%Y-%m-%dT%H:%M:%SZ", &utc)) return -1;
    // timegm takes the fields as UTC; mktime would shift them by the local time zone.
    return static_cast<std::int64_t>(timegm(&utc));
}

// The lower of a kept value (-1 for none yet) and a new one (ignored when -1).
template <typename T>
void KeepLower(T& kept, T value) {
    if (value >= 0 && (kept < 0 || value < kept)) kept = value;
}

Rank RankOf(int number) { return number >= 0 && number <= 3 ? static_cast<Rank>(number) : Rank::None; }
}  // namespace

void PlayHistory::Read(std::string_view content) {
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string_view::npos) end = content.size();
        if (end > start) Add(content.substr(start, end - start));
        start = end + 1;
    }
}

void PlayHistory::Add(std::string_view text) {
    // With exceptions off, broken text gives a discarded value, which fails is_object and is
    // counted as unreadable.
    auto line = nlohmann::json::parse(text, nullptr, false);
    if (!line.is_object() || !line.contains("event") || !line["event"].is_string()) {
        ++unreadableLines;
        return;
    }
    const std::string event = line["event"];
    // Other events leave before the open start is touched, so an advert in between does not lose
    // the time being measured.
    if (event != "level_start" && event != "level_complete" && event != "level_reset") return;  // adverts, returns
    const nlohmann::json params = line.contains("params") ? line["params"] : nlohmann::json::object();
    const std::pair<int, int> key{Number(params, "world_level"), Number(params, "level_index")};
    if (key.first < 0 || key.second < 0) {
        ++unreadableLines;
        return;
    }
    const std::int64_t time = Seconds(line);
    Stage& stage = stages[key];
    // A start at second 100 and a finish of the same stage at 145 add 45 seconds and offer 45 as
    // the fastest. A missing time is -1 and fails these tests, and so does a clock set back.
    if (hasOpenStart_ && open_.stage == key && event != "level_start" && time >= open_.time && open_.time >= 0) {
        stage.seconds += time - open_.time;
        if (event == "level_complete") KeepLower(stage.fastestSeconds, time - open_.time);
    }
    stage.lastPlayed = std::max(stage.lastPlayed, time);
    hasOpenStart_ = event == "level_start";
    open_ = {key, time};
    if (event == "level_start") ++stage.played;
    if (event == "level_reset") ++stage.restarted;
    if (event == "level_complete") {
        ++stage.finished;
        stage.latest = RankOf(Number(params, "level_rank"));
        stage.best = std::max(stage.best, stage.latest);
        // Finishes recorded before the counts were reported have none.
        KeepLower(stage.fewestSteps, Number(params, "level_steps"));
        KeepLower(stage.fewestJumps, Number(params, "level_jumps"));
    }
}

// The latest rank, the fewest counts and the fastest time belong to single stages, so they keep
// their defaults in the total.
PlayHistory::Stage PlayHistory::Totals() const {
    Stage total;
    for (const auto& [key, s] : stages) {
        total.played += s.played;
        total.finished += s.finished;
        total.restarted += s.restarted;
        total.seconds += s.seconds;
        total.best = std::max(total.best, s.best);
        total.lastPlayed = std::max(total.lastPlayed, s.lastPlayed);
    }
    return total;
}

}  // namespace pobbin
