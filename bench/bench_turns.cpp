// The cost of one whole step turn against an idle frame of the same 10 x 10 stage, and the frame time
// of a turn in a shipped stage's own scene (its pieces, HUD and show), played at 60 frames a second.
#include <benchmark/benchmark.h>

#include "app/StageRunner.hpp"
#include "content/GameAssets.hpp"
#include "platform/Time.hpp"
#include "stages/StageFile.hpp"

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

// The barrier example: stepping left and right between its two floor cells keeps the hero up for
// ever, and every turn ends with the barrier's countdown, so each turn has a late phase too.
void BM_ShippedStageTurnFrame(benchmark::State& state) {
    Log::SetEcho(false);
    std::string error;
    if (!RegisterGameAssets(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto file = StageFile::Load(GameDataFolder() / "stages" / "examples" / "barrier.stage", error);
    if (!file) {
        state.SkipWithError(error.c_str());
        return;
    }
    StageRunner runner(std::make_shared<const StageDescription>(std::move(*file)));
    runner.Play("");  // past the opening show
    int turns = 0;
    double gameSeconds = 0;
    for (auto _ : state) {
        const double before = Time::time;
        runner.Play(turns++ % 2 == 0 ? "L" : "R");
        gameSeconds += Time::time - before;
    }
    const double frames = gameSeconds * 60.0;
    state.counters["frames_per_turn"] = benchmark::Counter(frames / turns);
    // Wall seconds per frame of the turns (the headless backend draws nothing: this is the game's side).
    state.counters["frame_s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ShippedStageTurnFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
