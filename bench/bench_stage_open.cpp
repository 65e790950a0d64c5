// What opening a stage costs as its grid grows: from building the scene to the first moment the hero
// takes input, on square grids of pickables (the heaviest cells: every one bobs and pops up in the
// opening show). Linear growth shows as a time per cell that stays flat from row to row.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/StageRunner.hpp"
#include "content/GameAssets.hpp"
#include "platform/Log.hpp"
#include "stages/StageFile.hpp"

using namespace pobbin;

namespace {

// A side x side grid of ground with a pickable on every cell but the start's and the goal's.
std::shared_ptr<const StageDescription> PickableGrid(int side) {
    std::string text = "name open bench\nmoves 1\ngrid\n";
    for (int row = 0; row < side; ++row) {
        for (int col = 0; col < side; ++col) {
            const bool start = row == side - 1 && col == 0, goal = row == 0 && col == side - 1;
            text += start ? " S^" : goal ? " G" : " *";
        }
        text += "\n";
    }
    text += "end\n";
    std::string error;
    auto stage = StageFile::Parse(text, "bench.stage", error);
    if (!stage) {
        Log::Error("bench", error);
        return nullptr;
    }
    return std::make_shared<const StageDescription>(std::move(*stage));
}

void BM_OpenStage(benchmark::State& state) {
    Log::SetEcho(false);
    std::string error;
    if (!RegisterGameAssets(error)) return state.SkipWithError(error.c_str());
    const int side = static_cast<int>(state.range(0));
    auto stage = PickableGrid(side);
    if (!stage) return state.SkipWithError("the bench's stage was refused");
    for (auto _ : state) {
        StageRunner runner(stage);
        PlayReport report = runner.Play("");
        if (report.outcome != "idle") return state.SkipWithError(("the stage ended " + report.outcome).c_str());
    }
    state.counters["cells"] = side * side;
    state.counters["time_per_cell"] = benchmark::Counter(side * side, benchmark::Counter::kIsIterationInvariantRate |
                                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_OpenStage)->Arg(16)->Arg(24)->Arg(32)->Arg(48)->Arg(64)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
