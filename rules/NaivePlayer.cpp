/*
 * Plays a stage by weighted chance over the state graph and reports how many moves that takes. Run
 * weighs every move from the current position, draws one and follows it until the goal or the move
 * limit; Median repeats this with fixed seeds and takes the middle result.
 */
#include "rules/NaivePlayer.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "rules/SplitMix.hpp"

namespace pobbin::rules {

double NaivePlayer::Weight(int from, int move, const int* memory, int remembered) const {
    const int to = graph_.Next(from, move);
    if (to == StateGraph::STAYS) return 0;
    if (to == StateGraph::GOAL) return GOAL;
    if (to == StateGraph::LOST) return FALL;
    double w = 1;
    const int before = graph_.Lure(from), after = graph_.Lure(to);
    if (after < before) w *= TOWARD;
    if (after > before) w *= AWAY;
    // The factors multiply: a move nearer the lure but back into a remembered position weighs 4 *
    // 0.1 = 0.4.
    if (std::find(memory, memory + remembered, to) != memory + remembered) w *= REVISIT;
    return w;
}

int NaivePlayer::Run(std::uint64_t seed) const {
    SplitMix random(seed);
    std::array<int, MEMORY> memory{};
    int remembered = 0, oldest = 0;
    int at = 0;
    for (int moves = 1; moves <= MAX_MOVES; ++moves) {
        std::array<double, StateGraph::MOVE_COUNT> weights{};
        double total = 0;
        for (int m = 0; m < StateGraph::MOVE_COUNT; ++m) total += weights[static_cast<std::size_t>(m)] = Weight(at, m, memory.data(), remembered);
        if (total <= 0) return MAX_MOVES;  // nothing moves: a stage without a way
        // Each move owns a slice of the total: with weights 4 and 1 and a draw of 0.9, pick is
        // 4.5, the first move leaves 0.5, the second takes it below 0 and is chosen.
        double pick = random.Uniform() * total;
        int move = 0;
        while (move < StateGraph::MOVE_COUNT - 1 && (pick -= weights[static_cast<std::size_t>(move)]) >= 0) ++move;
        while (weights[static_cast<std::size_t>(move)] <= 0) --move;  // rounding never picks a move that cannot be made
        const int to = graph_.Next(at, move);
        if (to == StateGraph::GOAL) return moves;
        if (to == StateGraph::LOST || graph_.GoalDistance(to) < 0) {
            // Back to the start with an empty memory, but the move count runs on, so a restart
            // costs what was spent.
            at = 0, remembered = 0, oldest = 0;
            continue;
        }
        memory[static_cast<std::size_t>(oldest)] = at;
        oldest = (oldest + 1) % MEMORY;
        remembered = std::min(remembered + 1, MEMORY);
        at = to;
    }
    return MAX_MOVES;
}

int NaivePlayer::Median() const {
    if (graph_.Size() == 0) return MAX_MOVES;
    std::vector<int> runs;
    for (int seed = 1; seed <= RUNS; ++seed) runs.push_back(Run(static_cast<std::uint64_t>(seed)));
    // Only the middle element has to be in place: index 7 of 15.
    std::nth_element(runs.begin(), runs.begin() + RUNS / 2, runs.end());
    return runs[RUNS / 2];
}

}  // namespace pobbin::rules
