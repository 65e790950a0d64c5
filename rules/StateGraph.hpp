#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "rules/RulesStage.hpp"
#include "rules/SearchBudget.hpp"

namespace pobbin::rules {

// Every position a stage can reach from its start, each with where its five moves lead and how far
// the goal still is: what a grade reads its figures from. Positions are numbered breadth first, so 0
// is the start and a smaller number is never further from it.
class StateGraph {
public:
    static constexpr const char* MOVES = "URDLJ";
    static constexpr int MOVE_COUNT = 5;
    static constexpr int STAYS = -1;  // refused, or nothing changed
    static constexpr int GOAL = -2;   // reaches the goal
    static constexpr int LOST = -3;   // a fall, or a chain of pushes that never ends

    // Explores the whole stage unless the budget stops it first (complete() is then false).
    StateGraph(const RulesStage& stage, const SearchBudget& budget);

    bool complete() const { return budgetMessage_.empty(); }
    const std::string& budgetMessage() const { return budgetMessage_; }
    int Size() const { return static_cast<int>(cells_.size()); }
    int Next(int state, int move) const { return edges_[static_cast<std::size_t>(state) * MOVE_COUNT + static_cast<std::size_t>(move)]; }
    // Fewest moves from the state to the goal, or -1 when it can no longer be reached.
    int GoalDistance(int state) const { return distance_[static_cast<std::size_t>(state)]; }
    // The cell the hero stands on, as column * 256 + row.
    int Cell(int state) const { return cells_[static_cast<std::size_t>(state)]; }
    // Moves over the ground as the player reads it (WalkMap) from the hero to what a player heads
    // for: the nearest item still to pick, else the goal.
    int Lure(int state) const { return lures_[static_cast<std::size_t>(state)]; }

private:
    void Explore(const RulesStage& stage, const SearchBudget& budget);
    void MeasureGoalDistances();

    std::vector<int> edges_;
    std::vector<std::int32_t> distance_;
    std::vector<std::uint16_t> cells_;
    std::vector<std::uint16_t> lures_;
    std::string budgetMessage_;
};

}  // namespace pobbin::rules
