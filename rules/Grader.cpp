/*
 * Turns a stage into a set of difficulty figures and one score. Measure builds the graph of
 * reachable positions, solves the stage, then takes the dead ends and the naive player's median
 * from the graph and the detours from a replay of the solution. It returns early when a search
 * runs out of budget or no solution exists, leaving the later figures at their defaults.
 */
#include "rules/Grader.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "rules/NaivePlayer.hpp"
#include "rules/RouteCounter.hpp"
#include "rules/Rules.hpp"
#include "rules/Solver.hpp"
#include "rules/StateGraph.hpp"

namespace pobbin::rules {

namespace {
constexpr double GRADE_SECONDS = 1.25;  // leaves room for reading a large stage file within 2 s

// Columns plus rows to the goal; walls, gaps and height play no part.
int GoalCells(const RulesStage& stage, const StageState& s) {
    return std::abs(stage.ColumnOf(s.HeroX()) - stage.ColumnOf(stage.goal.x)) +
           std::abs(stage.RowOf(s.HeroZ()) - stage.RowOf(stage.goal.z));
}

// The moves of a solution after which the hero stands further from the goal than before.
int Detours(const RulesStage& stage, const std::string& moves) {
    int detours = 0;
    StageState s = StageState::Start(stage);
    for (char m : moves) {
        const StageState next = ApplyMove(stage, s, m).state;
        // A move that ends the stage is not counted, nor one that keeps the distance: distances 4,
        // 5, 5, 3 hold one detour.
        if (next.outcome == StageState::Outcome::Playing && GoalCells(stage, next) > GoalCells(stage, s)) ++detours;
        s = next;
    }
    return detours;
}

std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", v);
    return text;
}
}  // namespace

SearchBudget Grader::DefaultBudget() {
    SearchBudget b;
    b.maxSeconds = GRADE_SECONDS;
    return b;
}

double Grader::Score(const Grade& g) {
    // Also guards the division by optimum below.
    if (!g.solvable || g.optimum <= 0) return 0;
    const double naiveRatio = std::max(1.0, static_cast<double>(g.naive) / g.optimum);
    // With 1000 states, optimum 10, naive 100, deadEnds 0.5, detours 4 and 10 solutions: 3 + 2 + 2
    // + 1 + 2 - 1 = 9. Each logarithm's argument is held at 1 or more, so a zero count adds
    // nothing.
    return std::log10(static_cast<double>(std::max(1L, g.states))) + g.optimum / 5.0 + 2 * std::log10(naiveRatio) +
           2 * g.deadEnds + g.detours / 2.0 - std::log10(static_cast<double>(std::max<std::int64_t>(1, g.solutions)));
}

Grade Grader::Measure(bool countRoutes) const {
    Grade g;
    const StateGraph graph(stage_, budget_);
    g.states = graph.Size();
    if (!graph.complete()) {
        g.outOfBudget = true;
        g.budgetMessage = graph.budgetMessage();
        return g;
    }
    const Solution s = Solver(stage_, budget_).Solve();
    if (s.outOfBudget) {
        g.outOfBudget = true;
        g.budgetMessage = s.budgetMessage;
        return g;
    }
    g.solvable = s.solvable;
    if (!g.solvable) return g;
    g.best = s.moves;
    g.steps = s.steps;
    g.jumps = s.jumps;
    g.optimum = static_cast<int>(s.moves.size());
    g.solutions = s.solutions;
    long dead = 0;
    // A negative distance marks a position from which the goal cannot be reached.
    for (int i = 0; i < graph.Size(); ++i) dead += graph.GoalDistance(i) < 0;
    g.deadEnds = static_cast<double>(dead) / static_cast<double>(graph.Size());
    g.detours = Detours(stage_, s.moves);
    g.naive = NaivePlayer(graph).Median();
    g.score = Score(g);
    if (!countRoutes) return g;
    const RouteCount routes = RouteCounter(stage_, graph).Count();
    g.routes = routes.routes;
    g.goldRoutes = routes.goldRoutes;
    return g;
}

std::string Grade::ToJson() const {
    return "{\"states\":" + std::to_string(states) + ",\"optimum\":" + std::to_string(optimum) +
           ",\"solutions\":" + std::to_string(solutions) + ",\"deadEnds\":" + Number(deadEnds) +
           ",\"detours\":" + std::to_string(detours) + ",\"naive\":" + std::to_string(naive) +
           ",\"score\":" + Number(score) + ",\"routes\":" + std::to_string(routes) +
           ",\"goldRoutes\":" + std::to_string(goldRoutes) + "}";
}

}  // namespace pobbin::rules
