/*
 * Loads a stage file, builds its rules for the chosen place and lets rules::Grader search them
 * within a budget, then prints the measured grade. Options, file, budget and solvability are
 * checked in that order, and the first failure ends the command with a message on err, so out
 * receives a grade or nothing.
 */
#include "app/GradeCommand.hpp"

#include <ostream>

#include "app/CommandArguments.hpp"
#include "rules/Grader.hpp"
#include "stages/StageFile.hpp"
#include "stages/StageRules.hpp"

namespace pobbin {

namespace {
constexpr const char* USAGE = "usage: pobbin grade FILE [--as W-S] [--json] [--max-states N]";

void PrintText(const rules::Grade& g, std::ostream& out) {
    out << "score " << g.score << ": " << g.states << " states, optimum " << g.optimum << " moves (" << g.solutions
        << " optimal), dead ends " << g.deadEnds << ", detours " << g.detours << ", naive player " << g.naive
        << " moves, " << g.routes << " routes (" << g.goldRoutes << " Gold)\n";
}
}  // namespace

int RunGradeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    StageSearchOptions o;
    std::string error;
    if (!ParseStageSearchOptions(args, o, USAGE, error)) {
        err << "pobbin grade: " << error << "\n";
        return 2;
    }
    auto stage = StageFile::Load(o.file, error);
    if (!stage) {
        err << "pobbin grade: " << error << "\n";
        return 2;
    }
    rules::SearchBudget budget = rules::Grader::DefaultBudget();
    // Only the number of states comes from the options; the rest of the budget keeps the grader's
    // defaults.
    budget.maxStates = o.maxStates;
    const rules::Grade g = rules::Grader(BuildStageRules(*stage, o.place), budget).Measure();
    // Tested before solvable, so a search that was cut short is reported as too large and never as
    // having no solution.
    if (g.outOfBudget) {
        err << "pobbin grade: the stage is " << g.budgetMessage << "; not graded\n";
        return 3;
    }
    if (!g.solvable) {
        err << "pobbin grade: the stage has no solution (" << g.states << " states); not graded\n";
        return 1;
    }
    if (o.json) {
        out << g.ToJson() << "\n";
    } else {
        PrintText(g, out);
    }
    return 0;
}

}  // namespace pobbin
