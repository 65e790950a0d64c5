/*
 * Arguments become Options, the file becomes a stage, the stage and its place become solver rules,
 * and the search result is printed as JSON or one sentence. A failed parse or load fills the
 * shared error string, which goes to err before any search starts. Nothing is kept between calls.
 */
#include "app/SolveCommand.hpp"

#include <ostream>

#include "app/CommandArguments.hpp"
#include "rules/Solver.hpp"
#include "stages/StageFile.hpp"
#include "stages/StageRules.hpp"

namespace pobbin {

namespace {
constexpr const char* USAGE = "usage: pobbin solve FILE [--as W-S] [--json]";

struct Options {
    std::string file;
    StagePlace place;
    bool json = false;
};

bool ParseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") {
            o.json = true;
        } else if (a == "--as") {
            if (!TakeStagePlace(args, i, o.place, error)) return false;
        } else if (!TakeFile(a, o.file, "one stage file at a time", error)) {
            return false;
        }
    }
    // The comma operator stores the usage text and then yields false, so a missing file fails like
    // a bad option.
    if (o.file.empty()) return error = USAGE, false;
    return true;
}
}  // namespace

int RunSolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o;
    std::string error;
    if (!ParseOptions(args, o, error)) {
        err << "pobbin solve: " << error << "\n";
        return 2;
    }
    auto stage = StageFile::Load(o.file, error);
    if (!stage) {
        err << error << "\n";
        return 2;
    }
    const rules::RulesStage rules = BuildStageRules(*stage, o.place);
    const rules::Solver solver(rules);
    rules::Solution s = solver.Solve();
    // Gold is checked only once a solution is known; otherwise s.gold stays as Solve() left it.
    if (s.solvable) s.gold = solver.GoldIsTight();
    if (o.json) {
        out << s.ToJson() << "\n";
    } else if (!s.solvable) {
        out << "no solution (" << s.states << " states)\n";
    } else {
        out << "best " << s.moves << ": " << s.steps << " steps, " << s.jumps << " jumps (" << s.states
            << " states, " << s.solutions << " shortest solutions); Gold " << stage->moves << " steps "
            << stage->jumps << " jumps is " << (s.gold ? "tight" : "not tight") << "\n";
    }
    // The status is the same with --json, so a script can test solvability without parsing.
    return s.solvable ? 0 : 1;
}

}  // namespace pobbin
