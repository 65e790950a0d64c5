#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/ScriptedPresses.hpp"
#include "platform/CalendarDate.hpp"

namespace pobbin {

// The options of the game itself (the window, or --headless), as opposed to a sub-command's own.
struct CommandLine {
    bool headless = false;
    std::optional<long> frames;
    std::optional<std::string> dataDir;
    std::optional<unsigned> seed;
    std::optional<std::string> screenshot;
    std::optional<std::string> tapTargets;         // --tap-targets FILE: the last frame's tap targets, as JSON
    std::optional<float> seconds;
    // --shots-at S,...: earlier moments of the same run written beside the screenshot, each as the
    // seconds it was asked by (the text as given) and the game time it stands for, in time order.
    std::vector<std::pair<std::string, float>> shotsAt;
    std::optional<std::string> stage;
    bool mobile = false;
    bool help = false;
    bool version = false;
    std::optional<ScriptedPresses> presses;        // --press KEY@SECONDS,... for window runs
    std::optional<std::string> fromNotification;   // the id of the notification that opened the game
    std::optional<std::string> startScene;         // --scene NAME, or set by a sub-command that opens its own scene
    std::optional<std::pair<int, int>> window;     // --window WxH: the window's size in points
    std::optional<CalendarDate> today;             // --today YYYY-MM-DD: the day the daily stage is of

    // One row per option: the help lists them in this order. `value` names the option's argument
    // (null for a switch); `apply` takes the argument (empty for a switch) and answers false with a
    // message in error when it is not one the option takes.
    struct Option {
        const char* name;
        const char* value;
        const char* help;
        bool (*apply)(CommandLine& cl, const std::string& value, std::string& error);
    };
    static const std::vector<Option>& Options();
    // `-h` for --help, `-V` for --version; null for an option that has no short name.
    static const char* ShortName(const Option& option);

    // Parses argv (GNU's forms: `--stage=1-2` or `--stage 1-2`, `-h`, `-V`); on an unknown option, a stray word or a malformed value returns nothing and fills
    // error with a line naming what was not understood.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
};

}  // namespace pobbin
