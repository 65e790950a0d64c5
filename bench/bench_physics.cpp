// Speed of the hero's rays and of one fixed step of trigger detection on a stage of n x n blocks.
#include <benchmark/benchmark.h>

#include "backends/headless/Harness.hpp"
#include "platform/BoxCollider.hpp"
#include "platform/Layers.hpp"
#include "platform/Log.hpp"
#include "platform/Physics.hpp"
#include "platform/PhysicsWorld.hpp"

namespace pobbin {
namespace {

// A stage like the authored ones: a floor of cells 2 units wide on the "Ground" layer, a wall every
// seventh cell, a goal, a switch plate and three pickables as triggers, and the hero's box.
struct Stage {
    explicit Stage(int n) {
        Log::SetEcho(false);
        const int ground = Layers::NameToLayer("Ground");
        h.Build([&] {
            for (int x = 0; x < n; ++x)
                for (int z = 0; z < n; ++z) {
                    bool wall = (x * n + z) % 7 == 3;
                    Add("Cell", {2.0f * x, wall ? 0.5f : -1.0f, 2.0f * z}, {2, 2, 2}, ground, false);
                }
            Add("Goal", {2.0f * (n - 1), 1, 2.0f * (n - 1)}, {2, 2, 2}, 0, true);
            Add("Plate", {2, 0.2f, 2.0f * (n / 2)}, {1.6f, 0.4f, 1.6f}, 0, true);
            for (int i = 0; i < 3; ++i) Add("Pickable", {2.0f * (2 + 2 * i), 1.5f, 4}, {1, 1, 1}, 0, true);
            hero = Add("Hero", {2.0f * (n / 2), 0.6f, 2.0f * (n / 2)}, {1, 1.2f, 1}, 0, false);
        });
        world = h.engine().GetSystem<PhysicsWorld>();
    }
    BoxCollider* Add(const char* name, Vector3 p, Vector3 size, int layer, bool trigger) {
        SceneObject* o = SceneObject::Create(name);
        o->layer = layer;
        o->transform().SetPosition(p);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return box;
    }
    Harness h;
    PhysicsWorld* world = nullptr;
    BoxCollider* hero = nullptr;
};

void BM_GroundRay(benchmark::State& state) {
    Stage stage(static_cast<int>(state.range(0)));
    Vector3 origin = stage.hero->transform().position() + Vector3::Up();
    int mask = Layers::GetMask({"Ground"});
    RaycastHit hit;
    for (auto _ : state) benchmark::DoNotOptimize(Physics::Raycast(origin, Vector3::Down(), hit, 2, mask));
    state.counters["colliders"] = static_cast<double>(stage.world->colliders().size());
}
BENCHMARK(BM_GroundRay)->Arg(10)->Arg(18);

void BM_BlockingRay(benchmark::State& state) {
    Stage stage(static_cast<int>(state.range(0)));
    Vector3 origin = stage.hero->transform().position() + Vector3{2, 2, 0};
    RaycastHit hit;
    for (auto _ : state) benchmark::DoNotOptimize(Physics::Raycast(origin, Vector3::Down(), hit, 1, Layers::ALL));
}
BENCHMARK(BM_BlockingRay)->Arg(10)->Arg(18);

// The hero moves a little every step, as during a hop, so overlaps begin and end.
void BM_FixedStep(benchmark::State& state) {
    Stage stage(static_cast<int>(state.range(0)));
    Transform& hero = stage.hero->transform();
    Vector3 start = hero.position();
    int i = 0;
    for (auto _ : state) {
        hero.SetPosition(start + Vector3{0.1f * static_cast<float>(i % 40), 0, 0});
        ++i;
        stage.world->UpdateTriggers();
    }
    state.counters["colliders"] = static_cast<double>(stage.world->colliders().size());
}
BENCHMARK(BM_FixedStep)->Arg(10)->Arg(18);

}  // namespace
}  // namespace pobbin

BENCHMARK_MAIN();
