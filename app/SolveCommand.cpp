/*
 * Loads a stage file, turns it into rules, searches them for the shortest solution and reports it
 * as JSON or a sentence. The Gold check runs only on a solvable stage, and a budget message
 * present after either step overrides the answer.
 */
#include "app/SolveCommand.hpp"

#include <ostream>

#include "app/CommandArguments.hpp"
#include "rules/Solver.hpp"
#include "stages/StageFile.hpp"
#include "stages/StageRules.hpp"

namespace pobbin {

namespace {
constexpr const char* USAGE = "usage: pobbin solve FILE [--as W-S] [--json] [--max-states N]";
}  // namespace

int RunSolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    StageSearchOptions o;
    std::string error;
    if (!ParseStageSearchOptions(args, o, USAGE, error)) {
        err << "pobbin solve: " << error << "\n";
        return 2;
    }
    auto stage = StageFile::Load(o.file, error);
    if (!stage) {
        err << "pobbin solve: " << error << "\n";
        return 2;
    }
    const rules::RulesStage rules = BuildStageRules(*stage, o.place);
    rules::SearchBudget budget;
    budget.maxStates = o.maxStates;
    const rules::Solver solver(rules, budget);
    rules::Solution s = solver.Solve();
    if (s.solvable) s.gold = solver.GoldIsTight(s.budgetMessage);
    // Both assignments hang on the if. A stage whose solution was found but whose Gold check ran
    // out thus counts as undecided: the "best" line is not printed, though --json still writes its
    // object.
    if (!s.budgetMessage.empty()) s.outOfBudget = true, s.solvable = false;
    if (s.outOfBudget) err << "pobbin solve: the stage is " << s.budgetMessage << "\n";
    if (o.json) {
        out << s.ToJson() << "\n";
    } else if (!s.solvable && !s.outOfBudget) {
        out << "no solution (" << s.states << " states)\n";
    } else if (s.solvable) {
        out << "best " << s.moves << ": " << s.steps << " steps, " << s.jumps << " jumps (" << s.states
            << " states, " << s.solutions << " shortest solutions); Gold " << stage->moves << " steps "
            << stage->jumps << " jumps is " << (s.gold ? "tight" : "not tight") << "\n";
    }
    // Tested first because solvable may just have been cleared, and the next line would then
    // return 1, meaning no solution.
    if (s.outOfBudget) return 3;
    return s.solvable ? 0 : 1;
}

}  // namespace pobbin
