/*
 * Turns the game's own arguments into a CommandLine by way of a table. Each row of OPTIONS holds
 * an option's name, whether it takes a value, and a function that checks the value and stores it.
 * Parse splits an argument, finds its row through Find, obtains the value and calls apply; the
 * first refusal ends the parse with its message. The help and TakeWindowOption read the same
 * table, so a row is enough to make an option known to them too.
 */
#include "app/CommandLine.hpp"

#include <algorithm>
#include <cmath>

#include "app/CommandArguments.hpp"
#include "platform/Excerpt.hpp"

namespace pobbin {

namespace {
// Longer than any scripted run needs; beyond it a typo would keep a headless run going for hours.
constexpr float MAX_SECONDS = 3600;

// "W-S": two whole numbers and nothing else.
bool IsWorldDashStage(const std::string& text) {
    // Splits at the first dash, so "1-2-3" leaves "2-3" for the stage and "-1-2" leaves nothing
    // for the world; ParseNumber refuses both. Whether the catalogue has such a stage is not
    // checked here.
    std::size_t dash = text.find('-');
    if (dash == std::string::npos) return false;
    int w = 0, s = 0;
    return ParseNumber(text.substr(0, dash), w) && ParseNumber(text.substr(dash + 1), s) && w > 0 && s > 0;
}

// Always answers false, so that a row can set its message and refuse the value in one return
// statement.
bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

// For a switch, the value of the assignment (`c.help = true`) is also the success that apply
// reports. The functions capture nothing, which is what lets them convert to the plain function
// pointer in Option.
const std::vector<CommandLine::Option> OPTIONS = {
    {"--help", nullptr, "lists the commands and options and exits",
     [](CommandLine& c, const std::string&, std::string&) { return c.help = true; }},
    {"--version", nullptr, "prints the version and exits",
     [](CommandLine& c, const std::string&, std::string&) { return c.version = true; }},
    {"--stage", "W-S", "starts in stage S of world W",
     [](CommandLine& c, const std::string& v, std::string& e) {
         if (!IsWorldDashStage(v)) return Fail(e, "--stage takes a world and a stage as W-S, not \"" + Excerpt(v) + "\"");
         c.stage = v;
         return true;
     }},
    {"--mobile", nullptr, "behaves as a phone: the mouse acts as a finger",
     [](CommandLine& c, const std::string&, std::string&) { return c.mobile = true; }},
    {"--screenshot", "FILE", "writes a PNG of the last frame and quits (with --seconds)",
     [](CommandLine& c, const std::string& v, std::string&) {
         c.screenshot = v;
         return true;
     }},
    {"--tap-targets", "FILE",
     "writes where the screen's buttons, sliders and pad take presses, as JSON in points, with --screenshot's last frame",
     [](CommandLine& c, const std::string& v, std::string& e) {
         if (v.empty()) return Fail(e, "--tap-targets needs a file name, not an empty one");
         c.tapTargets = v;
         return true;
     }},
    {"--seconds", "S", "runs S seconds of game time (at most 3600), then quits",
     [](CommandLine& c, const std::string& v, std::string& e) {
         float s = 0;
         // std::from_chars also reads "inf" and "nan". The finite test is needed for NaN above
         // all, since it would pass both range comparisons.
         if (!ParseNumber(v, s) || !std::isfinite(s) || s < 0 || s > MAX_SECONDS)
             return Fail(e, "--seconds takes a number of seconds from 0 to 3600, not \"" + Excerpt(v) + "\"");
         c.seconds = s;
         return true;
     }},
    {"--shots-at", "S,...", "also writes FILE-S.png at each of those seconds (with --screenshot)",
     [](CommandLine& c, const std::string& v, std::string& e) {
         // A second --shots-at replaces the first list instead of adding to it.
         c.shotsAt.clear();
         std::size_t from = 0;
         // The test is <= so that an empty piece at the end is still looked at: "1.5," has size 4,
         // the second round starts at 4, finds an empty time and refuses the list. After a proper
         // last piece, from becomes size + 1 and the loop ends.
         while (from <= v.size()) {
             // With no comma left, find gives npos, and min turns that into the end of the text.
             const std::size_t comma = std::min(v.find(',', from), v.size());
             const std::string time = v.substr(from, comma - from);
             float s = 0;
             // The text names a file: digits and one point only, so it cannot name a folder.
             const bool plain = !time.empty() && time.find_first_not_of("0123456789.") == std::string::npos;
             // No test for a negative time is needed, as `plain` already rules out a minus sign.
             // "1.2.3" has only permitted characters, but ParseNumber stops at the second point
             // and refuses it.
             if (!plain || !ParseNumber(time, s) || !std::isfinite(s) || s > MAX_SECONDS)
                 return Fail(e, "--shots-at takes seconds from 0 to 3600 separated by commas, not \"" + Excerpt(v) + "\"");
             // The text is kept beside the number because it becomes part of the shot's file name:
             // "1.50" stays "1.50".
             c.shotsAt.emplace_back(time, s);
             from = comma + 1;
         }
         std::sort(c.shotsAt.begin(), c.shotsAt.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
         return true;
     }},
    {"--headless", nullptr, "runs without a window",
     [](CommandLine& c, const std::string&, std::string&) { return c.headless = true; }},
    {"--frames", "N", "runs N frames, then quits",
     [](CommandLine& c, const std::string& v, std::string& e) {
         long n = 0;
         // Zero frames is accepted; only negative numbers and text that is not a whole number are
         // refused.
         if (!ParseNumber(v, n) || n < 0) return Fail(e, "--frames takes a whole number of frames, not \"" + Excerpt(v) + "\"");
         c.frames = n;
         return true;
     }},
    {"--seed", "N", "makes the opening show's delays, the first song and the effects' pitches repeat",
     [](CommandLine& c, const std::string& v, std::string& e) {
         unsigned n = 0;
         // Parsing into an unsigned refuses a minus sign and a number too large for the type, so
         // neither can wrap round to another seed.
         if (!ParseNumber(v, n)) return Fail(e, "--seed takes a whole number, not \"" + Excerpt(v) + "\"");
         c.seed = n;
         return true;
     }},
    {"--data-dir", "DIR", "keeps the save and the preferences in DIR",
     [](CommandLine& c, const std::string& v, std::string& e) {
         if (v.empty()) return Fail(e, "--data-dir needs a folder, not an empty name");
         c.dataDir = v;
         return true;
     }},
    {"--press", "KEY@SECONDS,...", "presses keys at those seconds of a window run (one frame down, one up)",
     [](CommandLine& c, const std::string& v, std::string& e) {
         // ScriptedPresses::Parse is handed the error string itself, so an empty result needs no
         // message added here.
         c.presses = ScriptedPresses::Parse(v, e);
         return c.presses.has_value();
     }},
    {"--window", "WxH", "opens the window at that size in points (default 1280x720 or the kept size), from 320x240",
     [](CommandLine& c, const std::string& v, std::string& e) {
         const std::size_t x = v.find('x');
         int w = 0, h = 0;
         // The order matters: the missing x is tested before substr uses its position, and the
         // sizes are compared only after both numbers have parsed. "800x600" splits into 800 and
         // 600.
         if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) ||
             w < 320 || h < 240 || w > 7680 || h > 4320)
             return Fail(e, "--window takes a size like 800x600, from 320x240 to 7680x4320, not \"" + Excerpt(v) + "\"");
         c.window = std::pair{w, h};
         return true;
     }},
    {"--scene", "NAME", "starts in the scene of that name (e.g. SkinUI)",
     [](CommandLine& c, const std::string& v, std::string& e) {
         if (v.empty()) return Fail(e, "--scene needs a scene's name, not an empty one");
         c.startScene = v;
         return true;
     }},
    {"--today", "YYYY-MM-DD", "takes that day as today for the daily stage and its streak",
     [](CommandLine& c, const std::string& v, std::string& e) {
         c.today = CalendarDate::Parse(v);
         if (!c.today) return Fail(e, "--today takes a day as YYYY-MM-DD, from 1970-01-01, not \"" + Excerpt(v) + "\"");
         return true;
     }},
    {"--from-notification", "ID", "starts the game as opened from the notification ID",
     [](CommandLine& c, const std::string& v, std::string&) {
         c.fromNotification = v;
         return true;
     }},
};

// The short names GNU's tools all have; every other option is long only.
constexpr std::pair<const char*, const char*> SHORT_NAMES[] = {{"-h", "--help"}, {"-V", "--version"}};

const CommandLine::Option* Find(std::string_view name) {
    // A short name is first replaced by its long one, so the search of the table needs to know
    // long names only.
    for (const auto& [shortName, longName] : SHORT_NAMES)
        if (name == shortName) name = longName;
    for (const auto& o : OPTIONS)
        if (name == o.name) return &o;
    return nullptr;
}
}  // namespace

const std::vector<CommandLine::Option>& CommandLine::Options() { return OPTIONS; }

const char* CommandLine::ShortName(const Option& option) {
    for (const auto& [shortName, longName] : SHORT_NAMES)
        if (std::string_view(option.name) == longName) return shortName;
    return nullptr;
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // `--stage=1-2` as well as `--stage 1-2`.
        const std::size_t eq = a.rfind("--", 0) == 0 ? a.find('=') : std::string::npos;
        const std::string name = a.substr(0, eq);
        const Option* option = Find(name);
        if (!option) {
            error = (a.rfind("-", 0) == 0 ? "unknown option \"" : "unexpected word \"") + Excerpt(name) + "\"";
            return std::nullopt;
        }
        std::string value;
        // A switch is refused for the '=' alone, so "--mobile=" with nothing after it is an error
        // too.
        if (!option->value && eq != std::string::npos) {
            error = name + " takes no value, not \"" + Excerpt(a.substr(eq + 1)) + "\"";
            return std::nullopt;
        }
        if (option->value && eq != std::string::npos) {
            value = a.substr(eq + 1);
        } else if (option->value) {
            if (i + 1 >= args.size()) {
                error = name + " needs a value (" + option->value + ")";
                return std::nullopt;
            }
            // The next argument is the value whatever it looks like, even when it starts with
            // dashes. An empty value also gets through, and it is for the option's apply to refuse
            // it.
            value = args[++i];
        }
        if (!option->apply(cl, value, error)) return std::nullopt;
    }
    // Checked after the loop so that --shots-at and --screenshot can come in either order.
    if (!cl.shotsAt.empty() && !cl.screenshot) {
        error = "--shots-at needs --screenshot FILE, whose name the shots take";
        return std::nullopt;
    }
    return cl;
}

}  // namespace pobbin
