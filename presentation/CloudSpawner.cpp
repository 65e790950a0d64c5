/*
 * Fills the object pool with inactive clouds at start, then brings one out at a steady interval.
 * Each spawn places a pooled cloud near the spawner, renews its lifetime and activates it.
 */
#include "presentation/CloudSpawner.hpp"

#include "mechanics/AutoMove.hpp"
#include "platform/Log.hpp"
#include "platform/Resources.hpp"
#include "platform/Routine.hpp"
#include "platform/SceneObject.hpp"
#include "stages/ObjectPool.hpp"

namespace pobbin {

void CloudSpawner::Start() {
    Transform* parent = transform().parent();
    for (const std::string& name : cloudTemplates) {
        const Resources::PrefabBuilder* builder = Resources::FindPrefab(name);
        if (!builder) {
            Log::Warning("presentation", "CloudSpawner: there is no cloud template '" + name + "'");
            continue;
        }
        SceneObject* cloud = (*builder)(parent);
        cloud->transform().SetPosition(transform().position());
        cloud->transform().SetRotation(transform().rotation());
        // Switched off before it enters the pool, so it stays hidden until Spawn activates it.
        cloud->SetActive(false);
        ObjectPool::AddToPool(cloud);
    }
    firstDelay_ = std::uniform_real_distribution<float>(0, 3)(random_);
    // Drawn once, so this spawner keeps the same whole number of seconds, 12 to 17, between all
    // its clouds.
    interval_ = std::uniform_int_distribution<int>(12, 17)(random_);
    StartRoutine(SpawnForever());
}

Routine CloudSpawner::SpawnForever() {
    co_await WaitSeconds(firstDelay_);
    for (;;) {
        Spawn();
        co_await WaitSeconds(static_cast<float>(interval_));
    }
}

void CloudSpawner::Spawn() {
    SceneObject* cloud = ObjectPool::GetFromPool();
    // With no cloud to hand out this turn is skipped, and the routine tries again after the next
    // interval.
    if (!cloud) return;
    std::uniform_real_distribution<float> offset(-spread, spread);
    Vector3 at = transform().position();
    at.x += offset(random_);
    at.y += offset(random_);
    cloud->transform().SetPosition(at);
    auto* move = cloud->GetComponent<AutoMove>();
    if (!move) move = cloud->AddComponent<AutoMove>();
    // A reused cloud still carries its old countdown, so it is reset before activation.
    move->ttl = AutoMove::LIFETIME;
    cloud->SetActive(true);
}

}  // namespace pobbin
