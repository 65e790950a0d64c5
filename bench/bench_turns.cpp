// The cost of one whole step turn against an idle frame of the same 10 x 10 stage.
#include <benchmark/benchmark.h>

#include "backends/headless/Harness.hpp"
#include "core/TurnSequencer.hpp"
#include "core/UnitMovement.hpp"
#include "core/UnitResources.hpp"
#include "platform/BoxCollider.hpp"
#include "platform/Layers.hpp"
#include "platform/Log.hpp"

using namespace pobbin;

namespace {

// A 10 x 10 stage with the hero in a corner. The frame step is long enough that every tween and wait
// of a turn completes within a frame or two.
struct TurnStage {
    Harness h{0.5f};
    UnitMovement* hero = nullptr;

    TurnStage() {
        Log::SetEcho(false);
        h.Build([&] {
            for (int x = 0; x < 10; ++x)
                for (int z = 0; z < 10; ++z) {
                    SceneObject* g = SceneObject::Create("Ground");
                    g->SetTag("Ground");
                    g->layer = Layers::NameToLayer("Ground");
                    g->transform().SetPosition({x * 2.0f, -1, z * 2.0f});
                    g->AddComponent<BoxCollider>()->size = {2, 2, 2};
                }
            SceneObject* o = SceneObject::Create("Hero");
            o->SetTag("Player");
            o->AddComponent<UnitResources>();
            hero = o->AddComponent<UnitMovement>();
            hero->cooldownDuration = 0;
        });
        h.Step(2);
    }

    // One step back and forth along the first row keeps the hero on the stage for ever.
    void Turn(int i) {
        hero->ReceiveAxisInput(i % 2 == 0 ? Direction::Right : Direction::Left);
        while (hero->playerState != UnitMovement::UnitState::Idle) h.Step();
    }
};

void BM_StepTurn(benchmark::State& state) {
    TurnStage stage;
    int i = 0;
    for (auto _ : state) stage.Turn(i++);
    state.counters["turns_per_second"] = benchmark::Counter(static_cast<double>(i), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StepTurn);

void BM_IdleFrame(benchmark::State& state) {
    TurnStage stage;
    for (auto _ : state) stage.h.Step();
}
BENCHMARK(BM_IdleFrame);

}  // namespace

BENCHMARK_MAIN();
