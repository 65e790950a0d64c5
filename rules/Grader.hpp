#pragma once
#include <cstdint>
#include <string>

#include "rules/RulesStage.hpp"
#include "rules/SearchBudget.hpp"

namespace pobbin::rules {

// How hard a stage is, from the figures a search over its rules gives (data/stages/README.md says
// how to read them).
struct Grade {
    long states = 0;             // positions reachable from the start
    int optimum = 0;             // moves (steps plus jumps) of the best solution
    std::int64_t solutions = 0;  // distinct move strings of that length
    double deadEnds = 0;         // the share of reachable positions from which the goal is out of reach
    int detours = 0;             // moves of the best solution that take the hero further from the goal
    int naive = 0;               // the median moves a player without a plan needs (NaivePlayer)
    double score = 0;            // one number ordering stages from easy to hard (Grader::Score)
    int routes = 0;              // distinct routes to the goal within the Bronze limits (RouteCounter)
    int goldRoutes = 0;          // how many of them meet Gold

    bool solvable = false;
    bool outOfBudget = false;    // too large to grade: no figure above holds
    std::string budgetMessage;   // then why
    std::string best;            // the best solution (fewest moves, then fewest jumps)
    int steps = 0, jumps = 0;

    // The figures as one JSON object, keys as named above from states to goldRoutes.
    std::string ToJson() const;
};

// Grades a stage: explores every reachable position (within the budget), solves it, counts its
// routes and plays it as the naive player. The budget covers the whole grade; a stage it cannot
// hold comes back outOfBudget.
class Grader {
public:
    // The default budget a grade keeps to: every shipped stage grades well within it, and a stage
    // too large is told so in under two seconds.
    static SearchBudget DefaultBudget();

    explicit Grader(const RulesStage& stage, SearchBudget budget = DefaultBudget()) : stage_(stage), budget_(budget) {}
    // Without countRoutes, routes and goldRoutes stay 0 (the score does not use them): what a caller
    // that sifts many stages by score asks first.
    Grade Measure(bool countRoutes = true) const;

    // log10(states) + optimum / 5 + 2 log10(naive / optimum) + 2 deadEnds + detours / 2
    // - log10(solutions): larger is harder; world 1 reads about 1 to 3, the hardest stages 8 and more.
    static double Score(const Grade& g);

private:
    const RulesStage& stage_;
    SearchBudget budget_;
};

}  // namespace pobbin::rules
