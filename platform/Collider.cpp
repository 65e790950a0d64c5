/*
 * Ties a collider's part in physics to its component life cycle: enabling registers it with the
 * running engine's physics world, disabling or destruction takes it out. The ray test works on the
 * volume directly and needs no registration.
 */
#include "platform/Collider.hpp"

#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/PhysicsWorld.hpp"
#include "platform/RaycastHit.hpp"

namespace pobbin {

namespace {
std::uint32_t g_nextColliderId = 1;
}

Collider::Collider() : id_(g_nextColliderId++) {}

Collider::~Collider() {
    // An object torn down without its disable step (a scene dropped wholesale) must not leave a
    // dangling entry behind.
    if (world_) world_->Unregister(*this);
}

void Collider::OnEnable() {
    PhysicsWorld* world = Engine::Current().GetSystem<PhysicsWorld>();
    if (!world) {
        Log::Error("physics", "no physics world in the running engine; collider on '" + gameObject().name +
                                  "' takes no part");
        return;
    }
    world->Register(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Unregister(*this);
}

bool Collider::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance) const {
    Vector3 unit = direction.Normalized();
    // A zero direction has no unit vector to follow. The negated comparison also turns away a NaN
    // distance, which a plain "less than 0" test would let through.
    if (unit == Vector3::Zero() || !(maxDistance >= 0)) return false;
    float distance = 0;
    Vector3 normal;
    if (!worldBox().Raycast(origin, unit, maxDistance, distance, normal)) return false;
    // The direction was normalised, so distance is in world units whatever length the caller
    // passed. On a miss, hit is left untouched.
    hit.point = origin + unit * distance;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = const_cast<Collider*>(this);
    return true;
}

}  // namespace pobbin
