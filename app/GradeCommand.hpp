#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace pobbin {

// `pobbin grade FILE [--as W-S] [--json] [--max-states N]`: how hard a stage file is, from a search
// over its rules (rules::Grader). Exit 0 when graded, 1 when the stage has no solution, 2 for a bad
// file or usage, 3 when the stage is too large to grade within the budget.
int RunGradeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace pobbin
