/*
 * Steps by frame time, so the pace does not depend on frame rate; the defaults cover about 310
 * units (6.2 × 50) before retirement.
 */
#include "mechanics/AutoMove.hpp"

#include "platform/SceneObject.hpp"
#include "platform/Time.hpp"
#include "stages/ObjectPool.hpp"

namespace pobbin {

void AutoMove::Update() {
    Transform& t = transform();
    t.SetPosition(t.position() + t.forward() * (speed * Time::deltaTime));
    ttl -= Time::deltaTime;
    if (!addToPool || ttl > 0) return;
    gameObject().SetActive(false);
    if (!destroyOnEnd) ObjectPool::AddToPool(&gameObject());
}

}  // namespace pobbin
