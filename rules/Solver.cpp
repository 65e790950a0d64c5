/*
 * Searches a stage breadth first by playing every move from every position of one layer before
 * going on to the next. Solve finds a shortest solution and counts its equals, keeping a node
 * beside each interned state so the path can be walked back. GoldIsTight runs a separate search
 * that also tells positions apart by jumps used, and compares the fewest steps for each jump count
 * with the Gold limits. Both intern states in a StateTable and stop when a BudgetMeter says so.
 */
#include "rules/Solver.hpp"

#include <algorithm>
#include <limits>
#include <vector>

#include "rules/Rules.hpp"
#include "rules/StateTable.hpp"

namespace pobbin::rules {

namespace {
constexpr const char* MOVES = "URDLJ";
using Outcome = StageState::Outcome;

// One position reached in the search: the cheapest way there (fewest jumps) and how many
// shortest move strings lead there.
struct Node {
    int parent = -1;
    char move = 0;
    int jumps = 0;
    std::int64_t ways = 0;
    int depth = 0;
};

// Follows parents back to the root, whose parent is -1 and whose move is left out, then reverses
// the letters. Index 0 gives an empty string.
std::string PathTo(const std::vector<Node>& nodes, int index) {
    std::string moves;
    for (int i = index; i >= 0 && nodes[static_cast<std::size_t>(i)].parent >= 0; i = nodes[static_cast<std::size_t>(i)].parent)
        moves += nodes[static_cast<std::size_t>(i)].move;
    std::reverse(moves.begin(), moves.end());
    return moves;
}

// What a search holds: the table, a node per state, and the layers in hand.
bool WithinBudget(BudgetMeter& meter, const StateTable& table, std::size_t perState, std::size_t inHand) {
    return meter.Allows(table.Size(), table.Bytes() + static_cast<std::size_t>(table.Size()) * perState + inHand);
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    // Tests before adding, because signed overflow is undefined. This holds only while b is not
    // negative, as with counts of ways.
    return a > std::numeric_limits<std::int64_t>::max() - b ? std::numeric_limits<std::int64_t>::max() : a + b;
}
}  // namespace

Solution Solver::Solve(const StageState& from) const {
    Solution best;
    if (from.outcome != Outcome::Playing) return best;
    BudgetMeter meter(budget_);
    StateTable table(from);
    table.Intern(from.Position());
    // The root takes slot 0 with one way to reach it. Nodes are then added only for fresh states,
    // so a table index is also its node's index.
    std::vector<Node> nodes{Node{-1, 0, 0, 1, 0}};
    std::vector<int> layer{0};
    int goalFrom = -1;
    char goalMove = 0;
    int goalJumps = 0;
    // A goal ends the search only after its layer is finished, so every equally short solution is
    // counted and the one with fewest jumps can still win.
    for (int depth = 1; !layer.empty() && goalFrom < 0 && !best.outOfBudget; ++depth) {
        std::vector<int> next;
        for (std::size_t l = 0; l < layer.size() && !best.outOfBudget; ++l) {
            const int at = layer[l];
            const StageState here = table.At(at);
            for (const char* m = MOVES; *m; ++m) {
                TurnResult r = ApplyMove(stage_, here, *m);
                ++best.tried;
                const Node node = nodes[static_cast<std::size_t>(at)];
                const int jumps = node.jumps + (*m == 'J');
                if (r.state.outcome == Outcome::Goal) {
                    // The node's ways are final by now, since they come only from the layer before
                    // it, which is complete.
                    best.solutions = SaturatingAdd(best.solutions, node.ways);
                    // On equal jumps the first one found stays.
                    if (goalFrom < 0 || jumps < goalJumps) goalFrom = at, goalMove = *m, goalJumps = jumps;
                    continue;
                }
                if (r.state.outcome != Outcome::Playing) continue;
                StageState key = r.state.Position();
                if (key == here) continue;  // refused, or nothing changed
                auto [index, fresh] = table.Intern(key);
                if (fresh) {
                    nodes.push_back(Node{at, *m, jumps, node.ways, depth});
                    next.push_back(index);
                    // Checked only when a state is added, as known states hardly change what the
                    // search holds.
                    if (!WithinBudget(meter, table, sizeof(Node), (layer.capacity() + next.capacity()) * sizeof(int)))
                        best.outOfBudget = true;
                    continue;
                }
                Node& seen = nodes[static_cast<std::size_t>(index)];
                // A lower depth means this way is a detour, so it adds nothing to the shortest
                // count.
                if (seen.depth != depth) continue;  // reached sooner another way
                // Another equally short way: a state with 2 ways, met again from a node with 3,
                // now has 5.
                seen.ways = SaturatingAdd(seen.ways, node.ways);
                // The new parent is in the previous layer too, so the path keeps its length and
                // still leads back to the root.
                if (jumps < seen.jumps) seen.parent = at, seen.move = *m, seen.jumps = jumps;
            }
        }
        layer = std::move(next);
    }
    best.states = static_cast<long>(table.Size());
    if (best.outOfBudget) {
        // The count may cover only part of a layer, so it is dropped. Solvable stays false even if
        // a goal turned up in that layer.
        best.solutions = 0;
        best.budgetMessage = meter.Message();
        return best;
    }
    if (goalFrom < 0) return best;
    best.solvable = true;
    best.moves = PathTo(nodes, goalFrom) + goalMove;
    best.jumps = goalJumps;
    // The string holds steps and jumps together: 7 letters with 2 jumps make 5 steps.
    best.steps = static_cast<int>(best.moves.size()) - goalJumps;
    return best;
}

// Breadth first over positions and jump counts, only as deep as the Gold limits reach: the fewest
// steps for each number of jumps up to the limit.
bool Solver::GoldIsTight(std::string& budgetMessage) const {
    BudgetMeter meter(budget_);
    const int maxSteps = stage_.limits.moves, maxJumps = stage_.limits.jumps;
    if (maxSteps < 0 || maxJumps < 0) return false;
    // Slot j holds the fewest steps of a solution with exactly j jumps; the maximum means none was
    // found.
    std::vector<int> fewestSteps(static_cast<std::size_t>(maxJumps) + 1, std::numeric_limits<int>::max());
    StageState start = StageState::Start(stage_).Position();
    StateTable seen(start);
    std::vector<int> layer{seen.Intern(start).first};
    // A solution within both limits has at most this many moves, so deeper layers cannot matter.
    for (int depth = 1; depth <= maxSteps + maxJumps && !layer.empty(); ++depth) {
        std::vector<int> next;
        for (int at : layer) {
            const StageState s = seen.At(at);
            for (const char* m = MOVES; *m; ++m) {
                TurnResult r = ApplyMove(stage_, s, *m);
                const int jumps = r.state.jumps;
                if (jumps > maxJumps) continue;
                if (r.state.outcome == Outcome::Goal) {
                    auto& f = fewestSteps[static_cast<std::size_t>(jumps)];
                    // Depth counts both kinds of move: a goal at depth 6 with 2 jumps took 4
                    // steps.
                    f = std::min(f, depth - jumps);
                    continue;
                }
                if (r.state.outcome != Outcome::Playing) continue;
                StageState key = r.state.Position();
                key.jumps = r.state.jumps;  // the jumps so far matter here: they are spent against the limit
                if (key == s) continue;
                auto [index, fresh] = seen.Intern(key);
                if (!fresh) continue;
                next.push_back(index);
                // No nodes are kept here, so the cost per state beyond the table is 0.
                if (!WithinBudget(meter, seen, 0, (layer.capacity() + next.capacity()) * sizeof(int)))
                    return budgetMessage = meter.Message(), false;
            }
        }
        layer = std::move(next);
    }
    // With limits of 5 steps and 2 jumps, the best two-jump solution must take exactly 5 steps; 4
    // would beat the limit and 6 would miss it. Any solution with 0 or 1 jumps in 5 steps or fewer
    // then also makes the answer false.
    if (fewestSteps[static_cast<std::size_t>(maxJumps)] != maxSteps) return false;
    for (int j = 0; j < maxJumps; ++j)
        if (fewestSteps[static_cast<std::size_t>(j)] <= maxSteps) return false;
    return true;
}

std::string Solution::ToJson() const {
    // The moves go in unescaped, which works because Solve writes only the letters of MOVES. The
    // tried count and budget message are not included.
    return std::string("{\"solvable\":") + (solvable ? "true" : "false") + ",\"moves\":\"" + moves +
           "\",\"steps\":" + std::to_string(steps) + ",\"jumps\":" + std::to_string(jumps) +
           ",\"states\":" + std::to_string(states) + ",\"solutions\":" + std::to_string(solutions) +
           ",\"gold\":" + (gold ? "true" : "false") + ",\"outOfBudget\":" + (outOfBudget ? "true" : "false") + "}";
}

}  // namespace pobbin::rules
