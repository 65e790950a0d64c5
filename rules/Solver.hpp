#pragma once
#include <cstdint>
#include <string>

#include "rules/SearchBudget.hpp"
#include "rules/StageState.hpp"

namespace pobbin::rules {

// The outcome of a breadth-first search over the rules.
struct Solution {
    bool solvable = false;
    std::string moves;              // a shortest solution (fewest steps plus jumps, then fewest jumps)
    int steps = 0, jumps = 0;
    long states = 0;                // distinct positions visited
    long tried = 0;                 // moves played to find them
    std::int64_t solutions = 0;     // distinct shortest move strings
    bool gold = false;              // the Gold limits are those of a solution nothing beats on both counts
                                    // (left to the caller: Solver::GoldIsTight searches from the start again)
    bool outOfBudget = false;       // the search stopped at its budget: no answer either way
    std::string budgetMessage;      // then why: "too large to search within N states"

    std::string ToJson() const;
};

class Solver {
public:
    explicit Solver(const RulesStage& stage, SearchBudget budget = {}) : stage_(stage), budget_(budget) {}

    // From the start of the stage, or from any state in play (a hint).
    Solution Solve() const { return Solve(StageState::Start(stage_)); }
    Solution Solve(const StageState& from) const;
    // Whether no solution stays within the Gold limits with one count lower, and one meets them.
    // A second search from the stage start, so Solve leaves it to those who judge the stage.
    // A search stopped by the budget answers false and says why in budgetMessage.
    bool GoldIsTight() const {
        std::string budgetMessage;
        return GoldIsTight(budgetMessage);
    }
    bool GoldIsTight(std::string& budgetMessage) const;
    const SearchBudget& budget() const { return budget_; }

private:
    const RulesStage& stage_;
    SearchBudget budget_;
};

}  // namespace pobbin::rules
