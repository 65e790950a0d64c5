/*
 * Shows the stored notification schedule, or posts what is due and starts the game for a
 * notification the player opens. Both paths parse the words, set the data folder and load the
 * schedule first. Listing then only reads it, while delivery takes the due entries out, posts
 * them, puts back those that failed and saves before it waits. The desktop is reached through
 * INotificationPoster, so delivery does not depend on D-Bus itself.
 */
#include "app/NotificationsCommand.hpp"

#include <cmath>
#include <spawn.h>

#include <ctime>
#include <filesystem>
#include <optional>
#include <ostream>

#include "app/CommandArguments.hpp"
#include "platform/Storage.hpp"
#include "platform/services/INotificationPoster.hpp"
#include "platform/services/LocalAnalyticsService.hpp"
#include "platform/services/NotificationSchedule.hpp"
#ifdef POBBIN_HAVE_DBUS
#include "backends/dbus/DbusNotificationPoster.hpp"
#endif

// posix_spawn needs the environment handed over, and POSIX leaves this declaration to the program.
extern char** environ;

namespace pobbin {

namespace {
constexpr const char* USAGE =
    "usage: pobbin notifications [--data-dir DIR] [--now SECONDS]\n"
    "       pobbin notifications deliver [--data-dir DIR] [--now SECONDS] [--wait SECONDS] [-- OPTIONS]";

struct Options {
    bool deliver = false;
    // Stays unset when the option is absent, so that StartGame passes a folder on only if one was
    // given.
    std::optional<std::string> dataDir;
    std::int64_t now = 0;
    double wait = 0;
    std::vector<std::string> gameOptions;  // for the game a notification starts
};

bool Parse(const std::vector<std::string>& args, Options& o, std::string& error) {
    // The clock is read once, so the entries are all measured against the same moment; --now
    // replaces it.
    o.now = static_cast<std::int64_t>(std::time(nullptr));
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // With --now or --wait as the last word this is false, and the word ends up reported as an
        // unknown argument.
        const bool hasValue = i + 1 < args.size();
        if (a == "--") {
            o.gameOptions.assign(args.begin() + static_cast<long>(i) + 1, args.end());
            break;
        } else if (a == "deliver" && i == 0) {
            o.deliver = true;
        } else if (a == "--data-dir") {
            std::string dir;
            if (!TakeDataDir(args, i, dir, error)) return false;
            o.dataDir = dir;
        } else if (a == "--now" && hasValue) {
            if (!ParseNumber(args[++i], o.now)) return error = "--now takes whole seconds since 1970", false;
        } else if (a == "--wait" && hasValue) {
            if (!ParseNumber(args[++i], o.wait) || !std::isfinite(o.wait) || o.wait < 0 || o.wait > 86400)
                return error = "--wait takes a number of seconds, at most a day", false;
        } else {
            return error = "unknown argument " + a, false;
        }
    }
    if (!o.deliver && (o.wait > 0 || !o.gameOptions.empty())) return error = "--wait and -- belong to deliver", false;
    return true;
}

std::string Due(std::int64_t due, std::int64_t now) {
    const std::int64_t left = due - now;
    const std::string when = LocalAnalyticsService::IsoTime(due);
    if (left <= 0) return when + " (due)";
    // Rounded up to whole minutes: 60 seconds left gives 1 min and 61 gives (61 + 59) / 60 = 2, so
    // a notification not yet due never shows 0 min.
    return when + " (in " + std::to_string((left + 59) / 60) + " min)";
}

int List(const NotificationSchedule& schedule, const Options& o, std::ostream& out) {
    if (schedule.entries().empty()) {
        out << "No notification is scheduled.\n";
        return 0;
    }
    for (const NotificationSchedule::Entry& e : schedule.entries())
        out << e.id << "  " << Due(e.due, o.now) << "  " << e.title << ": " << e.text << "\n";
    return 0;
}

// The game, as the player who opened notification `id` starts it.
void StartGame(const std::string& id, const Options& o, std::ostream& err) {
    std::error_code ec;
    // On Linux this link names the running program, so the game starts from the same file whatever
    // PATH or the current folder is.
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    std::vector<std::string> words{exe};
    if (o.dataDir) words.insert(words.end(), {"--data-dir", *o.dataDir});
    words.insert(words.end(), {"--from-notification", id});
    words.insert(words.end(), o.gameOptions.begin(), o.gameOptions.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of words, so words must be complete before this loop and
    // outlive the spawn call.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    // ec is tested first, so nothing is spawned when the link could not be read. The child is not
    // waited for, and the command goes on while the game runs.
    if (ec || ::posix_spawn(&child, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        err << "pobbin notifications: the game could not be started for " << id << "\n";
}

int Deliver(NotificationSchedule& schedule, const Options& o, INotificationPoster* poster, std::ostream& out,
            std::ostream& err) {
    std::vector<NotificationSchedule::Entry> due = schedule.TakeDue(o.now);
    if (due.empty()) {
        out << "Nothing is due; " << schedule.entries().size() << " scheduled.\n";
        return 0;
    }
    std::string error;
    if (!poster || !poster->Connect(error)) {
        err << "pobbin notifications: "
            << (poster ? error : std::string("this build cannot post desktop notifications (GLib's D-Bus was not found)"))
            << "; the " << due.size() << " due notifications are kept\n";
        // Leaving before Save is what keeps the due entries in the schedule file for a later
        // delivery.
        return 1;
    }
    int failed = 0;
    for (NotificationSchedule::Entry& e : due) {
        if (poster->Post(e.id, e.title, e.text, error)) {
            out << "posted " << e.id << ": " << e.title << "\n";
            continue;
        }
        err << "pobbin notifications: " << e.id << " was not posted (" << error << "); it is kept\n";
        schedule.Put(std::move(e));
        ++failed;
    }
    // Saved before the wait, which can last up to a day: the posted entries are then off the file
    // already when a game is started or the command is stopped.
    if (!schedule.Save()) return 1;
    poster->WaitForOpened(o.wait, [&](const std::string& id) {
        out << "opened " << id << "\n";
        StartGame(id, o, err);
    });
    return failed ? 1 : 0;
}
}  // namespace

int RunNotificationsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                            INotificationPoster* poster) {
    Options o;
    std::string error;
    if (!Parse(args, o, error)) {
        err << "pobbin notifications: " << error << "\n" << USAGE << "\n";
        return 2;
    }
    if (o.dataDir) Storage::SetDataFolder(*o.dataDir);
    NotificationSchedule schedule(Storage::DataFolder() / NotificationSchedule::FILE_NAME);
    schedule.Load();
    return o.deliver ? Deliver(schedule, o, poster, out, err) : List(schedule, o, out);
}

int RunNotificationsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
#ifdef POBBIN_HAVE_DBUS
    DbusNotificationPoster poster;
    return RunNotificationsCommand(args, out, err, &poster);
#else
    return RunNotificationsCommand(args, out, err, nullptr);
#endif
}

}  // namespace pobbin
