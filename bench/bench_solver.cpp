// How fast stages are solved: candidates per second for a search over the stage rules against one
// that replays every candidate in the stage scene (how stages were solved before the rules existed),
// and the time of a whole solve of every shipped stage.
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <set>

#include "app/StageRunner.hpp"
#include "content/GameAssets.hpp"
#include "platform/Log.hpp"
#include "rules/Solver.hpp"
#include "stages/StageFile.hpp"
#include "stages/StageRules.hpp"

using namespace pobbin;

namespace {

std::shared_ptr<const StageDescription> LoadStage(const std::string& name) {
    Log::SetEcho(false);
    std::string error;
    auto stage = StageFile::Load(GameDataFolder() / "stages" / name, error);
    if (!stage || !RegisterGameAssets(error)) return nullptr;
    return std::make_shared<const StageDescription>(std::move(*stage));
}

// Breadth first over move strings, each candidate replayed from the start in a fresh stage scene and
// known again by the scene's state key.
void BM_SceneSolverCandidates(benchmark::State& state) {
    auto stage = LoadStage("Level103.stage");
    if (!stage) return state.SkipWithError("Level103.stage did not load");
    long tried = 0;
    for (auto _ : state) {
        std::set<std::string> seen;
        std::deque<std::string> frontier{""};
        for (int expanded = 0; expanded < 4 && !frontier.empty(); ++expanded) {
            std::string moves = frontier.front();
            frontier.pop_front();
            for (char m : std::string("URDLJ")) {
                StageRunner runner(stage);
                PlayReport r = runner.Play(moves + m);
                ++tried;
                if (r.outcome == "idle" && r.refused == 0 && seen.insert(runner.StateKey()).second)
                    frontier.push_back(moves + m);
            }
        }
    }
    state.counters["candidates_per_second"] = benchmark::Counter(static_cast<double>(tried), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SceneSolverCandidates)->Unit(benchmark::kMillisecond);

void BM_RulesSolverCandidates(benchmark::State& state) {
    auto stage = LoadStage("Level103.stage");
    if (!stage) return state.SkipWithError("Level103.stage did not load");
    const rules::RulesStage rules = BuildStageRules(*stage);
    long tried = 0;
    for (auto _ : state) {
        rules::Solution s = rules::Solver(rules).Solve();
        tried += s.tried;
        benchmark::DoNotOptimize(s);
    }
    state.counters["candidates_per_second"] = benchmark::Counter(static_cast<double>(tried), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RulesSolverCandidates)->Unit(benchmark::kMicrosecond);

// The whole `pobbin solve` of one shipped stage: the shortest solution, its count and the Gold check.
void BM_SolveStage(benchmark::State& state, const std::string& name) {
    auto stage = LoadStage(name);
    if (!stage) return state.SkipWithError((name + " did not load").c_str());
    const rules::RulesStage rules = BuildStageRules(*stage);
    const rules::Solver solver(rules);
    for (auto _ : state) {
        rules::Solution s = solver.Solve();
        s.gold = solver.GoldIsTight();
        benchmark::DoNotOptimize(s);
    }
}

const bool registered = [] {
    for (int s = 1; s <= 10; ++s) {
        std::string name = "Level1" + std::string(s < 10 ? "0" : "") + std::to_string(s) + ".stage";
        benchmark::RegisterBenchmark(("BM_SolveStage/" + name).c_str(), BM_SolveStage, name)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
