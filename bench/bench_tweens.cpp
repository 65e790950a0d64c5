// Cost of the tween update against the same interpolation written by hand.
#include <benchmark/benchmark.h>

#include <vector>

#include "backends/headless/Harness.hpp"
#include "platform/Log.hpp"
#include "platform/SceneObject.hpp"
#include "platform/TweenSystem.hpp"
#include "platform/Tweens.hpp"

namespace pobbin {
namespace {

constexpr float STEP = 1.0f / 60.0f;
constexpr float LONG = 1.0e6f;  // long enough that no tween ends while it is measured

// One tween update with n position tweens running on n objects.
void BM_TweenUpdate(benchmark::State& state) {
    Log::SetEcho(false);
    Harness h;
    const auto n = static_cast<int>(state.range(0));
    std::vector<Tween> tweens;
    tweens.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        SceneObject* o = SceneObject::Create("Tweened");
        o->transform().SetPosition({static_cast<float>(i), 0, 0});
        tweens.push_back(Tweens::MoveTo(o->transform(), {static_cast<float>(i), 5, 10}, LONG));
    }
    TweenSystem& system = *TweenSystem::Current();
    system.OnTweenUpdate(STEP, STEP);  // admits them and reads their starts
    for (auto _ : state) {
        system.OnTweenUpdate(STEP, STEP);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenUpdate)->Arg(10000);

// The same work as a plain loop: advance time, ease (out-quadratic) and blend every position.
void BM_RawLerp(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<Vector3> from(n), to(n), position(n);
    std::vector<double> elapsed(n, 0.0);
    std::vector<float> duration(n, LONG);
    for (std::size_t i = 0; i < n; ++i) {
        from[i] = {static_cast<float>(i), 0, 0};
        to[i] = {static_cast<float>(i), 5, 10};
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < n; ++i) {
            elapsed[i] += STEP;
            float t = static_cast<float>(elapsed[i] / duration[i]);
            t = t > 1 ? 1 : t;
            float r = 1 - t;
            position[i] = Vector3::LerpUnclamped(from[i], to[i], 1 - r * r);
        }
        benchmark::DoNotOptimize(position.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
}
BENCHMARK(BM_RawLerp)->Arg(10000);

// The same loop writing into the transforms of n scene objects, with the liveness check any safe
// animation of engine objects needs: what the tween update does, minus the library around it.
void BM_RawLerpTransforms(benchmark::State& state) {
    Log::SetEcho(false);
    Harness h;
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<Transform*> transforms(n);
    std::vector<Vector3> from(n), to(n);
    std::vector<double> elapsed(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        transforms[i] = &SceneObject::Create("Tweened")->transform();
        from[i] = {static_cast<float>(i), 0, 0};
        to[i] = {static_cast<float>(i), 5, 10};
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < n; ++i) {
            if (!transforms[i]->gameObject().Life()->alive) continue;
            elapsed[i] += STEP;
            float t = static_cast<float>(elapsed[i] / LONG);
            t = t > 1 ? 1 : t;
            float r = 1 - t;
            transforms[i]->SetPosition(Vector3::LerpUnclamped(from[i], to[i], 1 - r * r));
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
}
BENCHMARK(BM_RawLerpTransforms)->Arg(10000);

}  // namespace
}  // namespace pobbin

BENCHMARK_MAIN();
