#pragma once
#include <vector>

#include "rules/RulesStage.hpp"

namespace pobbin::rules {

// The way a player reads a stage before moving: the ground as it lies at the start, walked a cell at
// a time, pieces and blocks taken as plain ground. Gives the steps from any cell to a target over
// that ground; a cell the ground does not join to the target (a gap to jump, a raft to take) falls
// back on the straight count of cells across plus along, as a player with no path in mind heads
// straight for it. A jump is left out: where it lands depends on the way the hero faces. Stages with more than MAX_TARGETS items use the straight count throughout.
class WalkMap {
public:
    static constexpr int MAX_TARGETS = 64;

    explicit WalkMap(const RulesStage& stage);

    // Target 0 is the goal, target i + 1 the item i.
    int Distance(int target, int column, int row) const;

private:
    std::vector<int> Field(int column, int row) const;
    bool Walkable(int column, int row) const;

    const RulesStage& stage_;
    std::vector<bool> walkable_;            // [row * columns + column]
    std::vector<std::pair<int, int>> targets_;
    std::vector<std::vector<int>> fields_;  // per target: moves from each cell, -1 where not joined
};

}  // namespace pobbin::rules
