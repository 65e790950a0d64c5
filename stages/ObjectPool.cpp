#include "stages/ObjectPool.hpp"

#include <random>

#include "platform/SceneObject.hpp"

namespace pobbin {

namespace {
std::minstd_rand& Random() {
    static std::minstd_rand random{std::random_device{}()};
    return random;
}
}  // namespace

// The living entries keep their order, so the draws are the same as among a pool that kept the dead.
void ObjectPool::AddToPool(SceneObject* object) {
    if (!object) return;
    std::erase_if(pool, [](const Ref<SceneObject>& entry) { return !entry; });
    pool.emplace_back(object);
}

SceneObject* ObjectPool::GetFromPool() {
    if (pool.empty()) return nullptr;
    // Draw among the living entries before the newest; redrawing blindly could spin for ever when
    // only the newest is still alive.
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i + 1 < pool.size(); ++i)
        if (pool[i]) candidates.push_back(i);
    std::size_t chosen = pool.size() - 1;
    if (!candidates.empty()) {
        std::uniform_int_distribution<std::size_t> pick(0, candidates.size() - 1);
        chosen = candidates[pick(Random())];
    } else if (!pool.back()) {
        return nullptr;
    }
    SceneObject* object = pool[chosen].Get();
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(chosen));
    return object;
}

void ObjectPool::SetSeed(std::uint32_t seed) { Random().seed(seed); }

}  // namespace pobbin
