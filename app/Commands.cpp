/*
 * Finds and runs the sub-commands and prints the help. RunCommand looks up the row named by the
 * first word, answers a request for help itself, has `--opt=value` split into two words, and then
 * hands the remaining words to the row's runner. The row's usage text is both printed and parsed
 * for the options it names, so its wording affects how arguments are read. PrintHelp lays out the
 * same rows and CommandLine's options through Wrap.
 */
#include "app/Commands.hpp"

#include <algorithm>
#include <optional>
#include <iostream>
#include <ostream>

#include "app/CommandLine.hpp"
#include "app/EditCommand.hpp"
#include "app/GenerateCommand.hpp"
#include "app/GradeCommand.hpp"
#include "app/LongOptions.hpp"
#include "app/ImportCommand.hpp"
#include "app/NotificationsCommand.hpp"
#include "app/PlayStageCommand.hpp"
#include "app/ReplayCommand.hpp"
#include "app/SaveCommand.hpp"
#include "app/ShareCommand.hpp"
#include "app/SheetCommand.hpp"
#include "app/SolveCommand.hpp"
#include "app/StatsCommand.hpp"
#include "platform/Excerpt.hpp"

#ifndef POBBIN_VERSION
// Used when the build does not define a version.
#define POBBIN_VERSION "unknown"
#endif

namespace pobbin {

namespace {
const std::vector<Command> COMMANDS = {
    {"play-stage", "FILE --moves MOVES [--as W-S] [--json] [--trace] [--data-dir DIR]",
     "plays a stage file headless and reports the outcome, the counts, the rank and the cell", RunPlayStageCommand},
    {"solve", "FILE [--as W-S] [--json] [--max-states N]",
     "finds the fewest steps and jumps to the goal and checks the file's Gold thresholds (exit 3: too large)", RunSolveCommand},
    {"grade", "FILE [--as W-S] [--json] [--max-states N]",
     "measures how hard a stage is: states, optimum, dead ends, detours, a naive player, routes, a score",
     RunGradeCommand},
    {"generate", "--mechanics LIST --score MIN-MAX --seed N --out FILE [--max-states N] [--seconds S]",
     "draws, solves and grades stages with those mechanics and writes one whose score is in the range",
     RunGenerateCommand},
    {"replay", "FILE.replay [--json] [--window [--seconds S --screenshot PNG]]",
     "plays a finished stage's recorded moves again; refuses one whose stage has changed", RunReplayCommand},
    {"edit", "[FILE] [window options]", "opens the stage editor, on FILE when given", RunEditCommand},
    {"share", "FILE", "prints a stage file as a code to paste anywhere", RunShareCommand},
    {"import", "CODE|- [--name NAME] [--data-dir DIR]", "saves the stage of a code (- reads it from standard input) in your own stages",
     [](const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
         // RunImportCommand also wants the stream a code is read from, which Runner has no
         // parameter for, so the row supplies std::cin.
         return RunImportCommand(args, std::cin, out, err);
     }},
    {"sheet", "[FILE] [--json] [--to-stage OUT.stage]",
     "builds a stage from a semicolon-separated spreadsheet, shows it, or converts it", RunSheetCommand},
    {"save", "show|import FILE [--data-dir DIR]", "prints the progress record, or imports one as the save",
     RunSaveCommand},
    {"stats", "[--json] [--data-dir DIR]",
     "prints your own play history: per stage the best medal, the fewest steps and jumps, the fastest time, the last day played",
     RunStatsCommand},
    {"notifications", "[deliver] [--data-dir DIR] [--now SECONDS] [--wait SECONDS] [-- OPTIONS]",
     "lists the scheduled notifications, or posts the due ones to the desktop",
     [](const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
         return RunNotificationsCommand(args, out, err);
     }},
};

// Starts at 1 to skip the command's own name and stops at "--", so in `notifications -- --help`
// the --help is not a request for this help. Any other word equal to -h counts, even one standing
// as an option's value.
bool AsksForHelp(const std::vector<std::string>& args) {
    for (std::size_t i = 1; i < args.size() && args[i] != "--"; ++i)
        if (args[i] == "--help" || args[i] == "-h") return true;
    return false;
}

constexpr std::size_t HELP_WIDTH = 80;
constexpr std::size_t OPTION_COLUMN = 24;

// `text` in lines of at most HELP_WIDTH columns: the first starts with `first`, the others with
// `indent` spaces. A word longer than a line gets a line of its own rather than being cut.
void Wrap(std::ostream& out, std::string first, const std::string& text, std::size_t indent) {
    std::string line = std::move(first);
    bool empty = true;  // no word on the line yet
    std::size_t at = 0;
    while (at < text.size()) {
        // An option in brackets stays on one line with its value: `[--as W-S]`, `[-- OPTIONS]`.
        std::size_t end = at;
        // A space ends a word only outside brackets, so "[-- OPTIONS]" counts as one word. A
        // bracket that is never closed makes the rest of the text one word.
        for (int depth = 0; end < text.size() && (depth > 0 || text[end] != ' '); ++end)
            depth += text[end] == '[' ? 1 : text[end] == ']' ? -1 : 0;
        const std::string word = text.substr(at, end - at);
        // Steps over the space that ended the word. At the end of the text this goes one past its
        // size, which also ends the loop. Two spaces in a row give an empty word, skipped below.
        at = end + 1;
        if (word.empty()) continue;
        // The 1 is the separating space: a line of 70 columns still takes a word of 9, making
        // exactly 80, but not one of 10. Testing `empty` first keeps a word that is too long from
        // pushing out a line with nothing on it.
        if (!empty && line.size() + 1 + word.size() > HELP_WIDTH) {
            out << line << "\n";
            line.assign(indent, ' ');
            empty = true;
        }
        // An indented line already ends in a space and its first word needs no other. A first line
        // such as "  solve" does not, and gets one before its first word.
        if (!empty || (!line.empty() && line.back() != ' ')) line += ' ';
        line += word;
        empty = false;
    }
    out << line << "\n";
}

void PrintCommandUsage(std::ostream& out, const Command& c, const char* lead, std::size_t helpIndent) {
    // Continued arguments line up under the first one: "  solve" is 7 columns wide, so its
    // arguments start after 8 and later lines are indented by 8.
    const std::string head = std::string(lead) + c.name;
    Wrap(out, head, c.arguments, head.size() + 1);
    Wrap(out, std::string(helpIndent, ' '), c.help, helpIndent);
}

// What sub-command `c` reads as options, `--as=1-4` spelt out as `--as 1-4`: the options its
// usage names, and the game's own, which some commands pass on to a window.
std::optional<std::vector<std::string>> ExpandOptions(const Command& c, const std::vector<std::string>& args, std::string& error) {
    LongOptions known = LongOptions::FromUsage(c.arguments);
    LongOptions game;
    // An option with a value name goes with those that consume the next word, the others with the
    // switches. Putting one in the wrong list would change how the words after it are read.
    for (const auto& o : CommandLine::Options()) (o.value ? game.valued : game.switches).push_back(o.name);
    known.Add(game);
    return known.Expand(args, error);
}
}  // namespace

const std::vector<Command>& Commands() { return COMMANDS; }

const Command* FindCommand(std::string_view name) {
    for (const auto& c : COMMANDS)
        if (name == c.name) return &c;
    return nullptr;
}

int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const Command* command = args.empty() ? nullptr : FindCommand(args[0]);
    if (!command) {
        err << "pobbin: \"" << Excerpt(args.empty() ? "" : args[0]) << "\" is not a command; see pobbin --help\n";
        return 2;
    }
    // Help is answered before the options are expanded, so a malformed option on the same line
    // does not get in its way.
    if (AsksForHelp(args)) {
        PrintCommandUsage(out, *command, "usage: pobbin ", 2);
        return 0;
    }
    std::string error;
    // The command's name is dropped here, so a runner's args[0] is its first real argument.
    const auto expanded = ExpandOptions(*command, {args.begin() + 1, args.end()}, error);
    if (!expanded) {
        err << "pobbin " << command->name << ": " << error << "; see pobbin " << command->name << " --help\n";
        return 2;
    }
    return command->run(*expanded, out, err);
}

void PrintHelp(std::ostream& out) {
    out << "usage: pobbin [OPTION]...             plays the game\n"
           "       pobbin COMMAND [ARGUMENT]...   runs one of the tools\n"
           "       pobbin COMMAND --help          shows how to run one of them\n\ncommands:\n";
    for (const auto& c : COMMANDS) PrintCommandUsage(out, c, "  ", 6);
    out << "\noptions:\n";
    for (const auto& o : CommandLine::Options()) {
        const char* shortName = CommandLine::ShortName(o);
        // An option without a short name gets four blanks, the width of "-h, ", so that the long
        // names start in the same column.
        std::string left = std::string(shortName ? shortName : "  ") + (shortName ? ", " : "  ") + o.name;
        if (o.value) left += std::string("=") + o.value;
        left = "  " + left;
        // An option too long for its column has its help start on the next line.
        if (left.size() + 2 > OPTION_COLUMN) {
            out << left << "\n";
            left.clear();
        }
        // Pads to the help column, or makes a blank lead when the name went out on its own line.
        // As it ends in a space, Wrap adds no other.
        left.resize(OPTION_COLUMN, ' ');
        Wrap(out, left, o.help, OPTION_COLUMN);
    }
}

std::string VersionLine() { return std::string("pobbin ") + POBBIN_VERSION; }

}  // namespace pobbin
