#pragma once
#include <cstdint>

#include "rules/StateGraph.hpp"

namespace pobbin::rules {

// A player who does not plan: at each turn it picks a move at random, weighted towards what it is
// heading for (the nearest item left, else the goal), away from the positions it has just been in
// and away from a fall it can see coming, and takes the goal when it is one move away. It starts the
// stage again after a fall or once the goal is out of reach (it notices a dead end at once), and
// gives up after MAX_MOVES moves in all. The moves it needs tell how far a stage's way differs from
// the obvious one: near the optimum for a walk to the goal, many times it for a stage whose
// solution first leads away or needs an order of operations.
class NaivePlayer {
public:
    static constexpr int RUNS = 15;          // seeded runs; the median is the figure
    static constexpr int MEMORY = 8;         // positions it remembers having been in
    static constexpr int MAX_MOVES = 5000;   // moves in one run, restarts included
    static constexpr double TOWARD = 4.0;    // weight of a move that brings it nearer what it heads for
    static constexpr double AWAY = 0.5;      // ... one that takes it further
    static constexpr double REVISIT = 0.1;   // ... one back into a remembered position
    static constexpr double FALL = 0.05;     // ... a fall
    static constexpr double GOAL = 100.0;    // ... the goal itself

    explicit NaivePlayer(const StateGraph& graph) : graph_(graph) {}

    // The moves one run needs to reach the goal (MAX_MOVES when it never does).
    int Run(std::uint64_t seed) const;
    // The median over RUNS runs, seeded 1 to RUNS: the same figure every time for the same stage.
    int Median() const;

private:
    double Weight(int from, int move, const int* memory, int remembered) const;

    const StateGraph& graph_;
};

}  // namespace pobbin::rules
