// Finds the shortest solutions of a stage file by breadth-first search over moves, replaying each
// candidate in the same stage scene the game runs. Usage: solve_stage FILE [MAX_MOVES]
// Prints the shortest move string that reaches the goal (fewest moves, then fewest jumps) with its
// steps and jumps, so a designer can set the Gold thresholds from it.
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <set>
#include <string>

#include "app/StageRunner.hpp"
#include "content/GameAssets.hpp"
#include "platform/Log.hpp"
#include "stages/StageFile.hpp"

using namespace pobbin;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: solve_stage FILE [MAX_MOVES]\n");
        return 2;
    }
    const int maxMoves = argc > 2 ? std::atoi(argv[2]) : 14;
    Log::SetEcho(false);
    std::string error;
    auto file = StageFile::Load(argv[1], error);
    if (!file) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (!RegisterGameAssets(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    auto stage = std::make_shared<const StageDescription>(std::move(*file));
    std::set<std::string> seen;
    std::deque<std::string> frontier{""};
    std::string best;
    PlayReport bestReport;
    long tried = 0;
    while (!frontier.empty()) {
        std::string moves = frontier.front();
        frontier.pop_front();
        if (!best.empty() && moves.size() >= best.size()) break;  // every shorter string was tried
        if (static_cast<int>(moves.size()) >= maxMoves) continue;
        for (char m : std::string("URDLJ")) {
            std::string next = moves + m;
            StageRunner runner(stage);
            PlayReport r = runner.Play(next);
            ++tried;
            if (r.outcome == "goal") {
                if (best.empty() || r.jumps < bestReport.jumps) best = next, bestReport = r;
                continue;
            }
            if (r.outcome != "idle" || r.refused > 0) continue;  // falls, and moves that changed nothing
            if (!seen.insert(runner.StateKey() + "#" + std::to_string(next.size() % 12)).second) continue;
            frontier.push_back(next);
        }
    }
    if (best.empty()) {
        std::printf("no solution within %d moves (%ld tried)\n", maxMoves, tried);
        return 1;
    }
    std::printf("best %s: %d steps, %d jumps (%ld tried)\n", best.c_str(), bestReport.steps, bestReport.jumps, tried);
    return 0;
}
