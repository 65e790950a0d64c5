/*
 * Builds the graph of a stage's positions and measures how far each is from the goal. Exploring
 * plays the five moves from each position in turn and adds new ones to the table's end, so the
 * loop over the table is itself the breadth-first queue. Edges are reversed and walked back from
 * the goal only after a complete exploration, so goal distances may be read only when complete()
 * is true.
 */
#include "rules/StateGraph.hpp"

#include <algorithm>

#include "rules/Rules.hpp"
#include "rules/StateTable.hpp"
#include "rules/WalkMap.hpp"

namespace pobbin::rules {

namespace {
using Outcome = StageState::Outcome;

// What the graph holds for each position besides the table: its edges, cell, lure and distance,
// and the reversed edges the distances are measured on.
constexpr std::size_t BYTES_PER_STATE = StateGraph::MOVE_COUNT * sizeof(int) * 2 + 2 * sizeof(std::uint16_t) + 3 * sizeof(int);

// Item i is target i + 1 of the walk map; target 0, the goal, counts only once no item is left.
int LureOf(const WalkMap& walk, const StageState& s, int column, int row) {
    int nearest = -1;
    for (std::size_t i = 0; i < s.picked.size(); ++i) {
        if (s.picked[i]) continue;
        const int d = walk.Distance(static_cast<int>(i) + 1, column, row);
        if (nearest < 0 || d < nearest) nearest = d;
    }
    return nearest >= 0 ? nearest : walk.Distance(0, column, row);
}
}  // namespace

StateGraph::StateGraph(const RulesStage& stage, const SearchBudget& budget) {
    Explore(stage, budget);
    if (complete()) MeasureGoalDistances();
}

void StateGraph::Explore(const RulesStage& stage, const SearchBudget& budget) {
    BudgetMeter meter(budget);
    const WalkMap walk(stage);
    const StageState start = StageState::Start(stage).Position();
    StateTable table(start);
    table.Intern(start);
    for (int at = 0; at < table.Size(); ++at) {
        const StageState here = table.At(at);
        const int column = stage.ColumnOf(here.HeroX()), row = stage.RowOf(here.HeroZ());
        // Column 3, row 7 packs to 3 * 256 + 7 = 775, which is unambiguous while both stay within
        // 0..255.
        cells_.push_back(static_cast<std::uint16_t>(column * 256 + row));
        lures_.push_back(static_cast<std::uint16_t>(LureOf(walk, here, column, row)));
        // Exactly one edge is pushed per move, in MOVES order, because Next() looks it up at state
        // * MOVE_COUNT + move.
        for (const char* m = MOVES; *m; ++m) {
            const StageState next = ApplyMove(stage, here, *m).state;
            if (next.outcome == Outcome::Goal) {
                edges_.push_back(GOAL);
            } else if (next.outcome != Outcome::Playing) {
                edges_.push_back(LOST);
            } else if (StageState key = next.Position(); key == here) {
                edges_.push_back(STAYS);
            } else {
                edges_.push_back(table.Intern(key).first);
            }
        }
        // Checked once all five edges are in, so even a stopped graph holds whole rows, though an
        // edge may then name a position without one.
        if (!meter.Allows(table.Size(), table.Bytes() + static_cast<std::size_t>(table.Size()) * BYTES_PER_STATE)) {
            budgetMessage_ = meter.Message();
            return;
        }
    }
}

// Breadth first backwards from the positions one move short of the goal.
void StateGraph::MeasureGoalDistances() {
    const std::size_t n = cells_.size();
    std::vector<int> firstIn(n + 1, 0), from(edges_.size());
    // Counts arrivals one slot late so that the running sum gives each position's first slot:
    // arrivals of 2, 0 and 1 make firstIn 0, 2, 2, 3.
    for (int to : edges_)
        if (to >= 0) ++firstIn[static_cast<std::size_t>(to) + 1];
    for (std::size_t i = 0; i < n; ++i) firstIn[i + 1] += firstIn[i];
    std::vector<int> fill(firstIn.begin(), firstIn.end() - 1);
    distance_.assign(n, -1);
    std::vector<int> queue;
    for (std::size_t s = 0; s < n; ++s)
        for (int m = 0; m < MOVE_COUNT; ++m) {
            const int to = edges_[s * MOVE_COUNT + static_cast<std::size_t>(m)];
            if (to >= 0) from[static_cast<std::size_t>(fill[static_cast<std::size_t>(to)]++)] = static_cast<int>(s);
            // All seeds enter at distance 1 before the walk below starts, which keeps the queue in
            // order of distance.
            if (to == GOAL && distance_[s] < 0) distance_[s] = 1, queue.push_back(static_cast<int>(s));
        }
    for (std::size_t q = 0; q < queue.size(); ++q) {
        const int at = queue[q];
        for (int i = firstIn[static_cast<std::size_t>(at)]; i < firstIn[static_cast<std::size_t>(at) + 1]; ++i) {
            const int back = from[static_cast<std::size_t>(i)];
            if (distance_[static_cast<std::size_t>(back)] >= 0) continue;
            distance_[static_cast<std::size_t>(back)] = distance_[static_cast<std::size_t>(at)] + 1;
            queue.push_back(back);
        }
    }
}

}  // namespace pobbin::rules
