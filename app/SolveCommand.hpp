#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace pobbin {

// `pobbin solve FILE [--as W-S] [--json] [--max-states N]`: the fewest steps and jumps that clear a stage file, found
// by a breadth-first search over the stage rules, and whether its Gold limits are tight.
// Exit 0 when solvable, 1 when not, 2 for a bad file or usage, 3 when the search stops at its budget
// (N states, default 2,000,000, or about 512 MB) before it knows.
int RunSolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace pobbin
