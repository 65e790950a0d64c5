/*
 * Measures walking distances over the start-level ground by flooding outwards from each target
 * once, in the constructor. Distance then only looks a cell up, falling back on the straight count
 * where no flood reached. The map keeps a reference to the stage, which must outlive it.
 */
#include "rules/WalkMap.hpp"

#include <cstdlib>

namespace pobbin::rules {

namespace {
constexpr int STEPS[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
}  // namespace

WalkMap::WalkMap(const RulesStage& stage) : stage_(stage), walkable_(static_cast<std::size_t>(stage.columns * stage.rows), false) {
    for (const Block& b : stage.blocks)
        if (b.level == stage.startLevel && b.column >= 0 && b.column < stage.columns && b.row >= 0 && b.row < stage.rows)
            walkable_[static_cast<std::size_t>(b.row * stage.columns + b.column)] = true;
    // The goal goes in first and the items follow in stage order, which is what makes item i
    // target i + 1.
    targets_.push_back({stage.ColumnOf(stage.goal.x), stage.RowOf(stage.goal.z)});
    for (const Point& p : stage.pickables) targets_.push_back({stage.ColumnOf(p.x), stage.RowOf(p.z)});
    // Leaving fields_ empty is the signal that makes Distance answer with the straight count for
    // every target.
    if (static_cast<int>(stage.pickables.size()) > MAX_TARGETS) return;
    for (const auto& [column, row] : targets_) fields_.push_back(Field(column, row));
}

bool WalkMap::Walkable(int column, int row) const {
    if (column < 0 || row < 0 || column >= stage_.columns || row >= stage_.rows) return false;
    return walkable_[static_cast<std::size_t>(row * stage_.columns + column)];
}

// Breadth first out from the target over plain ground.
std::vector<int> WalkMap::Field(int column, int row) const {
    std::vector<int> field(walkable_.size(), -1);
    std::vector<std::pair<int, int>> queue{{column, row}};
    field[static_cast<std::size_t>(row * stage_.columns + column)] = 0;
    for (std::size_t q = 0; q < queue.size(); ++q) {
        // Copied, not referenced, because the push_back below may move the queue's storage.
        const auto [c, r] = queue[q];
        const int here = field[static_cast<std::size_t>(r * stage_.columns + c)];
        for (const auto& step : STEPS) {
            const int nc = c + step[0], nr = r + step[1];
            if (!Walkable(nc, nr)) continue;
            int& there = field[static_cast<std::size_t>(nr * stage_.columns + nc)];
            if (there >= 0) continue;
            there = here + 1;
            queue.push_back({nc, nr});
        }
    }
    return field;
}

// From column 2, row 4 to a target at column 5, row 2 the straight count is 3 + 2 = 5; a walk of 9
// round a gap is returned as 9, and a field value of -1 gives 5.
int WalkMap::Distance(int target, int column, int row) const {
    const auto [tc, tr] = targets_[static_cast<std::size_t>(target)];
    const int straight = std::abs(tc - column) + std::abs(tr - row);
    if (fields_.empty() || column < 0 || row < 0 || column >= stage_.columns || row >= stage_.rows) return straight;
    const int walk = fields_[static_cast<std::size_t>(target)][static_cast<std::size_t>(row * stage_.columns + column)];
    return walk >= 0 ? walk : straight;
}

}  // namespace pobbin::rules
