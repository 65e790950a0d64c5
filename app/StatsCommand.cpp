/*
 * Reads the recorded play history of a data folder into one PlayHistory and prints it as a text
 * table or as JSON. Arguments are handled first, because --data-dir changes the folder the history
 * is looked up in. A negative value in a stage's record means there is nothing to show: the text
 * prints "-" and the JSON null. Output starts only after the last file is read, so a file that
 * cannot be read leaves a message and status 1, with no partial report.
 */
#include "app/StatsCommand.hpp"

#include "app/CommandArguments.hpp"
#include "platform/Excerpt.hpp"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <ostream>

#include "app/PlayHistory.hpp"
#include "platform/Storage.hpp"
#include "platform/UtcTime.hpp"
#include "platform/services/LocalAnalyticsService.hpp"
#include "services/AnalyticsSwitch.hpp"

namespace pobbin {

namespace {
constexpr const char* USAGE = "usage: pobbin stats [--json] [--data-dir DIR]";

// Hours are not wrapped into days: 3725 gives "1 h 02 min 05 s" and 90000 gives "25 h 00 min 00
// s".
std::string Duration(std::int64_t seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%lld h %02lld min %02lld s", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

// "1:02:03", or "2:03" under an hour; "-" when nothing tells.
std::string ClockTime(std::int64_t seconds) {
    // Zero is a real time and prints "0:00"; only a negative value means none is known.
    if (seconds < 0) return "-";
    char text[64];
    const auto h = static_cast<long long>(seconds / 3600), m = static_cast<long long>(seconds / 60 % 60),
               s = static_cast<long long>(seconds % 60);
    // Minutes lose their leading zero when they come first: 125 gives "2:05", while 3725 gives
    // "1:02:05".
    if (h > 0)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", h, m, s);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", m, s);
    return text;
}

// The day in UTC, as the history's own times are written.
std::string Day(std::int64_t seconds) { return seconds < 0 ? "-" : UtcTime::Format(seconds, "%Y-%m-%d"); }

// Zero steps or jumps is a result worth showing, so only a negative count becomes "-".
std::string Count(int n) { return n < 0 ? "-" : std::to_string(n); }

template <typename T>
nlohmann::ordered_json OrNull(T value) {
    // A default-built JSON value is null. As in Count, zero passes through as a number.
    return value < 0 ? nlohmann::ordered_json() : nlohmann::ordered_json(value);
}

void PrintStages(const PlayHistory& history, std::ostream& out) {
    out << "stage  played  finished  restarts  best    steps  jumps  fastest  last played      time\n";
    for (const auto& [key, s] : history.stages) {
        const std::string place = std::to_string(key.first) + "-" + std::to_string(key.second);
        char row[200];
        // The widths repeat those of the heading above, so a change to one needs the other. They
        // are minimums: a longer value shifts its row and is not cut. The strings made by Count,
        // ClockTime and Day live until the whole call ends, which keeps their c_str() pointers
        // valid.
        std::snprintf(row, sizeof row, "%5s  %6d  %8d  %8d  %-6s  %5s  %5s  %7s  %-11s  %8s\n", place.c_str(), s.played,
                      s.finished, s.restarted, RankName(s.best), Count(s.fewestSteps).c_str(), Count(s.fewestJumps).c_str(),
                      ClockTime(s.fastestSeconds).c_str(), Day(s.lastPlayed).c_str(), ClockTime(s.seconds).c_str());
        out << row;
    }
}

void PrintText(const PlayHistory& history, const std::filesystem::path& folder, std::ostream& out) {
    // The notice does not end the report; what was recorded earlier is still printed below it.
    if (!AnalyticsSwitch::IsEnabled()) out << "Analytics are switched off: nothing new is recorded.\n";
    if (history.stages.empty()) {
        out << "No stage play is recorded in " << (folder / LocalAnalyticsService::FILE_NAME).string() << ".\n";
    } else {
        const PlayHistory::Stage total = history.Totals();
        out << "Stages played: " << total.played << " (" << history.stages.size() << " different), finished: "
            << total.finished << ", restarted: " << total.restarted << "\n";
        out << "Time played: " << Duration(total.seconds) << "\n\n";
        PrintStages(history, out);
    }
    // Outside the branch above, so a history with no usable line shows this count along with the
    // "No stage play" message.
    if (history.unreadableLines > 0)
        out << history.unreadableLines << " unreadable lines were skipped (the game sets such a file aside when it next writes).\n";
}

nlohmann::ordered_json ToJson(const PlayHistory& history) {
    nlohmann::ordered_json stages = nlohmann::ordered_json::array();
    // last_played makes its own null test because the value written is a day's text, where OrNull
    // would write the raw seconds. An empty history leaves an empty array, not null.
    for (const auto& [key, s] : history.stages)
        stages.push_back({{"world", key.first},
                          {"stage", key.second},
                          {"played", s.played},
                          {"finished", s.finished},
                          {"restarted", s.restarted},
                          {"best_medal", RankName(s.best)},
                          {"latest_medal", RankName(s.latest)},
                          {"fewest_steps", OrNull(s.fewestSteps)},
                          {"fewest_jumps", OrNull(s.fewestJumps)},
                          {"fastest_seconds", OrNull(s.fastestSeconds)},
                          {"last_played", s.lastPlayed < 0 ? nlohmann::ordered_json() : nlohmann::ordered_json(Day(s.lastPlayed))},
                          {"seconds_played", s.seconds}});
    const PlayHistory::Stage total = history.Totals();
    return {{"analytics_enabled", AnalyticsSwitch::IsEnabled()},
            {"stages", stages},
            {"totals",
             {{"played", total.played}, {"finished", total.finished}, {"restarted", total.restarted},
              {"seconds_played", total.seconds}}},
            {"unreadable_lines", history.unreadableLines}};
}
}  // namespace

int RunStatsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool json = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--json") {
            json = true;
            continue;
        }
        // The message is prepared for the common mistake: with any word but --data-dir the ||
        // skips TakeDataDir and this text is printed as it stands. TakeDataDir gets the same
        // string for its own complaint.
        std::string dir, error = "unknown argument \"" + Excerpt(args[i]) + "\"";
        if (args[i] != "--data-dir" || !TakeDataDir(args, i, dir, error)) {
            err << "pobbin stats: " << error << "\n" << USAGE << "\n";
            return 2;
        }
        // Takes effect at once, so of several --data-dir options the last one decides. It has to
        // come before DataFolder() is asked below.
        Storage::SetDataFolder(dir);
    }
    const auto folder = Storage::DataFolder();
    // Oldest first, so each start meets the finish that closed it, across a rotation too.
    PlayHistory history;
    for (const std::filesystem::path& file : LocalAnalyticsService::HistoryPaths(folder)) {
        const Storage::FileRead read = Storage::Read(file);
        // A missing file is passed over without a word, so a folder where nothing was ever
        // recorded gives an empty report and status 0. Any other fault ends the command.
        if (read.bytes) {
            history.Read(*read.bytes);
        } else if (read.fault != Storage::FileRead::Fault::Missing) {
            // Saying "nothing is recorded" of a history that cannot be read would be a wrong answer.
            err << "pobbin stats: " << file.string() << ": " << read.reason << "\n";
            // Status 1 sets a history that cannot be read apart from wrong arguments, which give
            // 2.
            return 1;
        }
    }
    if (json)
        out << ToJson(history).dump(2) << "\n";
    else
        PrintText(history, folder, out);
    return 0;
}

}  // namespace pobbin
