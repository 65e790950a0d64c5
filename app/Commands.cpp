#include "app/Commands.hpp"

#include <algorithm>
#include <iostream>
#include <ostream>

#include "app/CommandLine.hpp"
#include "app/EditCommand.hpp"
#include "app/GenerateCommand.hpp"
#include "app/GradeCommand.hpp"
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
         return RunImportCommand(args, std::cin, out, err);
     }},
    {"sheet", "[FILE] [--json] [--to-stage OUT.stage]",
     "builds a stage from a semicolon-separated spreadsheet, shows it, or converts it", RunSheetCommand},
    {"save", "show|import FILE [--data-dir DIR]", "prints the progress record, or imports one as the save",
     RunSaveCommand},
    {"stats", "[--data-dir DIR]", "prints your own play history from analytics.jsonl", RunStatsCommand},
    {"notifications", "[deliver] [--data-dir DIR] [--now SECONDS] [--wait SECONDS] [-- OPTIONS]",
     "lists the scheduled notifications, or posts the due ones to the desktop",
     [](const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
         return RunNotificationsCommand(args, out, err);
     }},
};

bool AsksForHelp(const std::vector<std::string>& args) {
    return std::find(args.begin() + 1, args.end(), "--help") != args.end();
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
    if (AsksForHelp(args)) {
        out << "usage: pobbin " << command->name << " " << command->arguments << "\n  " << command->help << "\n";
        return 0;
    }
    return command->run({args.begin() + 1, args.end()}, out, err);
}

void PrintHelp(std::ostream& out) {
    auto row = [&out](std::string left, const char* help) {
        left.resize(std::max<std::size_t>(left.size() + 2, 22), ' ');
        out << "  " << left << help << "\n";
    };
    out << "usage: pobbin [OPTION]...             plays the game\n"
           "       pobbin COMMAND [ARGUMENT]...   runs one of the tools\n\ncommands:\n";
    for (const auto& c : COMMANDS) row(std::string(c.name) + " " + c.arguments, c.help);
    out << "\noptions:\n";
    for (const auto& o : CommandLine::Options())
        row(std::string(o.name) + (o.value ? std::string(" ") + o.value : ""), o.help);
}

std::string VersionLine() { return std::string("pobbin ") + POBBIN_VERSION; }

}  // namespace pobbin
