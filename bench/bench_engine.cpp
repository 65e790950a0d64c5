// The cost of the engine's frame loop against calling the same per-frame steps by hand.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "backends/headless/Harness.hpp"
#include "platform/Log.hpp"
#include "platform/SceneObject.hpp"

using namespace pobbin;

namespace {

// Update does a single increment, so both benchmarks mostly time the way components are reached
// and called.
struct Ticker : Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};

void BM_FrameStep(benchmark::State& state) {
    Log::SetEcho(false);
    Harness h;
    const int objects = static_cast<int>(state.range(0));
    h.Build([&] {
        for (int i = 0; i < objects; ++i) {
            SceneObject* o = SceneObject::Create("o");
            for (int c = 0; c < 3; ++c) o->AddComponent<Ticker>();
        }
    });
    h.Step(2);  // past the Starts and the first LateUpdate
    for (auto _ : state) h.Step();
    // One item is one component update: 5000 objects with three Tickers each give 15000 per frame,
    // the same count as the raw loop, so the two rates compare directly.
    state.SetItemsProcessed(state.iterations() * objects * 3);
}
BENCHMARK(BM_FrameStep)->Arg(5000);

void BM_RawUpdateLoop(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Component>> components;
    for (int i = 0; i < objects * 3; ++i) components.push_back(std::make_unique<Ticker>());
    for (auto _ : state) {
        for (auto& c : components) c->Update();
        // Makes the compiler treat the tick counts as observed, so it cannot drop the increments
        // or merge them across iterations.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * objects * 3);
}
// Keep this argument equal to BM_FrameStep's, or the times per iteration stop being comparable.
BENCHMARK(BM_RawUpdateLoop)->Arg(5000);

}  // namespace

BENCHMARK_MAIN();
