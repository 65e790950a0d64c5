#include "app/StatsCommand.hpp"

#include "app/CommandArguments.hpp"
#include "platform/Excerpt.hpp"

#include <cstdio>
#include <ostream>

#include "app/PlayHistory.hpp"
#include "platform/Storage.hpp"
#include "platform/services/LocalAnalyticsService.hpp"
#include "services/AnalyticsSwitch.hpp"

namespace pobbin {

namespace {
constexpr const char* USAGE = "usage: pobbin stats [--data-dir DIR]";

std::string Duration(std::int64_t seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%lld h %02lld min %02lld s", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

void PrintStages(const PlayHistory& history, std::ostream& out) {
    out << "world  stage  played  finished  restarted  best    latest  time\n";
    for (const auto& [key, s] : history.stages) {
        char row[160];
        std::snprintf(row, sizeof row, "%5d  %5d  %6d  %8d  %9d  %-6s  %-6s  %s\n", key.first, key.second, s.played,
                      s.finished, s.restarted, RankName(s.best), RankName(s.latest), Duration(s.seconds).c_str());
        out << row;
    }
}
}  // namespace

int RunStatsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string dir, error = "unknown argument " + Excerpt(args[i]);
        if (args[i] != "--data-dir" || !TakeDataDir(args, i, dir, error)) {
            err << "pobbin stats: " << error << "\n" << USAGE << "\n";
            return 2;
        }
        Storage::SetDataFolder(dir);
    }
    const auto folder = Storage::DataFolder();
    PlayHistory history;
    for (const char* name : {LocalAnalyticsService::ROTATED_FILE_NAME, LocalAnalyticsService::FILE_NAME}) {
        const Storage::FileRead read = Storage::Read(folder / name);
        if (read.bytes) {
            history.Read(*read.bytes);
        } else if (read.fault != Storage::FileRead::Fault::Missing) {
            // Saying "nothing is recorded" of a history that cannot be read would be a wrong answer.
            err << "pobbin stats: " << (folder / name).string() << ": " << read.reason << "\n";
            return 1;
        }
    }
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
    if (history.unreadableLines > 0)
        out << history.unreadableLines << " unreadable lines were skipped (the game sets such a file aside when it next writes).\n";
    return 0;
}

}  // namespace pobbin
