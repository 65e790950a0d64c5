/*
 * Draws random stages until enough of them pass a chain of checks, then returns the one with the
 * lowest rank. Each try takes a name and a sketch from one random source. Judge turns the sketch
 * into stage text, parses and solves it, checks the solution, sets that solution's step and jump
 * counts as the limits and grades the result. A stage that passes is tidied of unused ground,
 * graded again and given a header. Since the tries share the random source, an added or removed
 * draw shifts what later tries produce.
 */
#include "stages/StageGenerator.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "rules/Rules.hpp"
#include "rules/SplitMix.hpp"
#include "rules/Solver.hpp"
#include "rules/StateGraph.hpp"
#include "stages/StageFile.hpp"
#include "stages/StageRules.hpp"
#include "stages/StageSketch.hpp"

namespace pobbin {

namespace {
// Both limits take part in choosing the result: changing either can give the same request a
// different stage.
constexpr int MAX_TRIES = 6000;
constexpr int ENOUGH = 6;

const char* const FIRST[] = {"Quiet", "Crooked", "Hidden", "Windy", "Silver", "Sleepy", "Narrow", "Tangled",
                             "Mossy", "Frosty", "Sunny", "Misty", "Hollow", "Lucky", "Lonely", "Amber"};
const char* const SECOND[] = {"ford", "steps", "garden", "crossing", "ledge", "maze", "harbour", "orchard",
                              "bridge", "terrace", "meadow", "cove", "path", "hollow", "square", "yard"};

struct Candidate {
    std::string text;
    rules::Grade grade;
    double rank = 0;  // smaller is better
};

// %g drops trailing zeros, so 2.0 reads "2" in a message where std::to_string would give
// "2.000000".
std::string Figure(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

std::string Join(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : ", ") + w;
    return out;
}

std::string Name(rules::SplitMix& random) {
    // The bounds belong to the sixteen words in each list; a list of another length needs them
    // changed too.
    return std::string(FIRST[random.Between(0, 15)]) + " " + SECOND[random.Between(0, 15)];
}

std::string Header(const StageGenerateRequest& r, const std::string& name, const rules::Grade& g) {
    char line[200];
    std::snprintf(line, sizeof line, "// A generated stage (%s; seed %llu): score %.2f, %ld states, optimum %d, a naive player %d moves.\n",
                  Join(r.mechanics).c_str(), static_cast<unsigned long long>(r.seed), g.score, g.states, g.optimum, g.naive);
    return std::string(line) + "name   " + name + "\nmoves  " + std::to_string(g.steps) + "\njumps  " + std::to_string(g.jumps) +
           "\nbest   " + g.best + "\n\n";
}

// The mechanics a solution really uses: what its turns did, where the hero stood and what carried it.
std::set<std::string> Used(const rules::RulesStage& stage, const std::string& moves) {
    using Kind = rules::TurnEvent::Kind;
    using Type = rules::Piece::Type;
    static const std::map<Kind, std::string> events = {{Kind::Push, "push"},         {Kind::Spin, "spin"},
                                                       {Kind::Warp, "warp"},         {Kind::Crumble, "crumble"},
                                                       {Kind::Pickable, "pickable"}, {Kind::Door, "door"}};
    static const std::map<Type, std::string> pieces = {
        {Type::Mover, "mover"}, {Type::Barrier, "barrier"}, {Type::Turner, "turner"}, {Type::Switch, "switch"}};
    std::set<std::string> used = {"countdown"};  // a beat counts whenever the pieces keep one
    rules::StageState s = rules::StageState::Start(stage);
    for (char m : moves) {
        const rules::TurnResult r = rules::ApplyMove(stage, s, m);
        // Events whose kind has no entry in the table are passed over. The piece lookups below use
        // at() instead, which throws for a type the table lacks.
        for (const rules::TurnEvent& e : r.events)
            if (auto it = events.find(e.kind); it != events.end()) used.insert(it->second);
        s = r.state;
        if (s.parent >= 0) used.insert(pieces.at(stage.pieces[static_cast<std::size_t>(s.parent)].type));
        // The state's pieces and the stage's pieces share their indices, so entry i here takes its
        // type from entry i there.
        for (std::size_t i = 0; i < s.pieces.size(); ++i)
            if (s.pieces[i].rider || s.pieces[i].active) used.insert(pieces.at(stage.pieces[i].type));
        // Read after the move has been applied, so a swapper counts when a turn ends on it.
        const int column = stage.ColumnOf(s.HeroX()), row = stage.RowOf(s.HeroZ());
        for (const rules::Block& b : stage.blocks)
            if (b.kind == rules::Block::Kind::Swapper && b.column == column && b.row == row) used.insert("swapper");
    }
    return used;
}

// Extra mechanics in the solution do no harm, and an empty request is met by any solution.
bool UsesAll(const rules::RulesStage& stage, const std::string& moves, const std::vector<std::string>& mechanics) {
    const std::set<std::string> used = Used(stage, moves);
    for (const std::string& m : mechanics)
        if (!used.count(m)) return false;
    return true;
}

// Whether the camera, looking from the near side, sees every cell the solution stands on: a wall on
// the nearer row would hide the hero behind it.
bool SolutionInView(const StageDescription& stage, const rules::RulesStage& rules, const std::string& moves) {
    rules::StageState s = rules::StageState::Start(rules);
    for (char m : moves) {
        s = rules::ApplyMove(rules, s, m).state;
        const int column = rules.ColumnOf(s.HeroX()), row = rules.RowOf(s.HeroZ());
        // Rows are stored far side first, so row + 1 is the next one towards the camera, and the
        // last row has nothing in front of it. Height is compared with the start level: if that is
        // 0 and the hero stands in row 2, a cell of level 1 in row 3 of the same column rejects
        // the stage.
        if (row + 1 < stage.rows && column >= 0 && column < stage.columns && stage.At(column, row + 1).level > rules.startLevel)
            return false;
    }
    return true;
}

// The stage again with the ground no position stands on cleared away, graded afresh (the way and
// every position are the same; the naive player reads the ground anew); nullopt if it left the range.
std::optional<rules::Grade> Tidied(const StageGenerateRequest& request, StageSketch& sketch, const rules::RulesStage& rules,
                                   const rules::SearchBudget& budget, const std::string& limits, std::string& grid) {
    const rules::StateGraph graph(rules, budget);
    // An incomplete graph would miss cells the hero can reach, and the clearing below would take
    // away ground that is in use.
    if (!graph.complete()) return std::nullopt;
    std::set<int> reached;
    for (int i = 0; i < graph.Size(); ++i) reached.insert(graph.Cell(i));
    // With nothing cleared, the caller's grid text still fits the sketch, and Judge has already
    // checked the score of these same rules against the range.
    if (sketch.ClearUnreached(reached) == 0) return rules::Grader(rules, budget).Measure();
    grid = sketch.Grid();
    std::string error;
    // These limits carry no name line because this text is only parsed for grading; Judge puts the
    // full header on the final text.
    auto stage = StageFile::Parse(limits + grid, "generated.stage", error);
    if (!stage) return std::nullopt;
    rules::Grade g = rules::Grader(BuildStageRules(*stage, GENERATED_STAGE_PLACE), budget).Measure();
    // Clearing unreached ground must not alter the puzzle, so the number of states has to match
    // the graph's. The score is tested again because the naive player may act differently on the
    // cleared ground.
    if (!g.solvable || g.states != graph.Size() || g.score < request.minScore || g.score > request.maxScore) return std::nullopt;
    return g;
}

// Smaller is better: a choice of routes with one Gold first, then the nearest the middle of the range.
double Rank(const StageGenerateRequest& request, const rules::Grade& g) {
    const bool choice = g.routes >= 2 && g.goldRoutes == 1;
    // The 1000 puts a stage without a choice behind one with a choice as long as scores lie less
    // than 1000 from the middle. For a range of 2 to 6, a score of 5 with a choice ranks 1, and a
    // score of 4 without one ranks 1000.
    return (choice ? 0 : 1000) + std::fabs(g.score - (request.minScore + request.maxScore) / 2);
}

// Solves a drawn stage, writes its Gold and grades it; nullopt when it has no way, is too large, does
// not use every asked mechanic or falls outside the range.
std::optional<Candidate> Judge(const StageGenerateRequest& request, StageSketch& sketch, const std::string& name) {
    std::string error;
    std::string grid = sketch.Grid();
    auto stage = StageFile::Parse("name   " + name + "\nmoves  0\njumps  0\n\n" + grid, "generated.stage", error);
    if (!stage) return std::nullopt;
    rules::SearchBudget budget = rules::Grader::DefaultBudget();
    budget.maxStates = request.maxStates;
    const rules::RulesStage rules = BuildStageRules(*stage, GENERATED_STAGE_PLACE);
    const rules::Solution s = rules::Solver(rules, budget).Solve();
    // A stage solved in a single move is turned away along with the unsolvable ones.
    if (!s.solvable || s.moves.size() < 2) return std::nullopt;
    if (!UsesAll(rules, s.moves, request.mechanics) || !SolutionInView(*stage, rules, s.moves)) return std::nullopt;
    // The first rules were built with both limits at 0. The limits are now set to what the
    // solution took, and the rules are built again so that the grader works with them.
    stage->moves = s.steps;
    stage->jumps = s.jumps;
    const rules::RulesStage limited = BuildStageRules(*stage, GENERATED_STAGE_PLACE);
    const rules::Grader grader(limited, budget);
    // The score first: most drawn stages fall outside the range, and their routes need not be counted.
    const rules::Grade scored = grader.Measure(false);
    if (!scored.solvable || scored.score < request.minScore || scored.score > request.maxScore) return std::nullopt;
    // The same two limits as text, since Tidied parses a new grid instead of reusing the
    // description.
    const std::string limits = "moves " + std::to_string(s.steps) + "\njumps " + std::to_string(s.jumps) + "\n";
    std::optional<rules::Grade> tidied = Tidied(request, sketch, limited, budget, limits, grid);
    if (!tidied) return std::nullopt;
    Candidate c;
    c.grade = *tidied;
    // Tidied has replaced grid if it cleared anything, so the text written here matches the grade
    // beside it.
    c.text = Header(request, name, c.grade) + grid;
    c.rank = Rank(request, c.grade);
    return c;
}

bool Check(const StageGenerateRequest& r, std::string& error) {
    for (const std::string& m : r.mechanics)
        if (!StageSketch::KnownMechanics().count(m)) return error = "unknown mechanic \"" + m + "\"", false;
    // Written as a negated comparison so that a NaN bound is refused as well.
    if (!(r.minScore <= r.maxScore)) return error = "the score range is empty", false;
    if (r.maxStates < 1) return error = "the search needs at least one state", false;
    return true;
}
}  // namespace

std::optional<GeneratedStage> GenerateStage(const StageGenerateRequest& request, std::string& error) {
    if (!Check(request, error)) return std::nullopt;
    const auto start = std::chrono::steady_clock::now();
    // Unsigned arithmetic wraps, so a large seed is as valid as a small one; seed 0 starts the
    // source at 31.
    rules::SplitMix random(request.seed * 0x2545f4914f6cdd1dULL + 31);
    std::optional<Candidate> best;
    int inRange = 0, tries = 0;
    for (; tries < MAX_TRIES && inRange < ENOUGH; ++tries) {
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        // Running out of time fails even when a candidate is in hand, because returning the best
        // so far would make the result depend on the machine's speed. The clock is read between
        // tries, so a single try can run past the budget.
        if (spent.count() > request.timeBudgetSeconds) {
            error = "no stage found within " + Figure(request.timeBudgetSeconds) + " s (" + std::to_string(tries) +
                    " tried, " + std::to_string(inRange) + " in range)";
            return std::nullopt;
        }
        const std::string name = Name(random);
        StageSketch sketch(request.mechanics, random);
        std::optional<Candidate> c = Judge(request, sketch, name);
        if (!c) continue;
        ++inRange;
        // The strict comparison keeps the earlier candidate on equal rank.
        if (!best || c->rank < best->rank) best = std::move(c);
    }
    if (!best) {
        error = "no stage with a score from " + Figure(request.minScore) + " to " + Figure(request.maxScore) +
                " in " + std::to_string(tries) + " tries";
        return std::nullopt;
    }
    return GeneratedStage{best->text, best->grade};
}

}  // namespace pobbin
