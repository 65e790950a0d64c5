#pragma once
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace pobbin {

// A sub-command: `pobbin NAME ARGUMENTS`. `run` gets the words after the name and answers the exit
// status: 0 done, 1 a file could not be read or written, 2 a command line it does not understand.
// Adding a command is one row in the table in Commands.cpp: `--help`, `-h` and the `--opt=value`
// form come with it. `arguments` is its usage as the help shows it, and it is also what tells an
// option that takes a value (`--as W-S`: a word in capitals follows) from a switch (`[--json]`).
// Every message the runner writes to err begins with "pobbin NAME: ".
struct Command {
    using Runner = int (*)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    const char* name;
    const char* arguments;
    const char* help;
    Runner run;
};

// Every sub-command, in the order the help lists them.
const std::vector<Command>& Commands();
const Command* FindCommand(std::string_view name);

// Runs the sub-command named by args[0]; an unknown name is refused with exit status 2.
int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// `pobbin --help`: every sub-command and option, in lines of at most 80 columns.
void PrintHelp(std::ostream& out);
// `pobbin --version`.
std::string VersionLine();

}  // namespace pobbin
