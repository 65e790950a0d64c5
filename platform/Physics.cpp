/*
 * Entry point for ray queries: checks the arguments, finds the running engine's physics world and
 * passes the ray on to it. The public calls share Prepare, which settles the direction and trigger
 * choice before the world is asked.
 */
#include "platform/Physics.hpp"

#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/PhysicsWorld.hpp"

namespace pobbin {

namespace {
// Filled in by Prepare; world may be used only after Prepare has returned true.
struct Query {
    PhysicsWorld* world = nullptr;
    Vector3 direction;
    bool hitTriggers = true;
};

// Checks the arguments once for every entry point; a bad query logs and reports no hit.
bool Prepare(const Vector3& origin, const Vector3& direction, float maxDistance, QueryTriggerInteraction triggers,
             Query& q) {
    if (!Engine::HasCurrent()) {
        Log::Error("physics", "ray cast with no engine running; no hit");
        return false;
    }
    q.world = Engine::Current().GetSystem<PhysicsWorld>();
    if (!q.world) {
        Log::Error("physics", "ray cast in an engine without a physics world; no hit");
        return false;
    }
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) {
        Log::Warning("physics", "ray cast from a non-finite origin; no hit");
        return false;
    }
    // A unit direction makes distances world units: (0, 0, 5) with maxDistance 10 reaches 10
    // units, not 50. The zero test follows, so it also catches whatever Normalized turns into
    // zero.
    q.direction = direction.Normalized();
    if (q.direction == Vector3::Zero()) {
        Log::Warning("physics", "ray cast with a zero direction; no hit");
        return false;
    }
    if (!(maxDistance >= 0)) return false;  // negative or NaN length: nothing to meet
    // UseGlobal reads the shared setting at the time of the call; Ignore and Collide override it
    // for this query alone.
    q.hitTriggers = triggers == QueryTriggerInteraction::UseGlobal ? Physics::queriesHitTriggers
                                                                    : triggers == QueryTriggerInteraction::Collide;
    return true;
}
}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    Query q;
    if (!Prepare(origin, direction, maxDistance, triggers, q)) return false;
    // On a miss hit keeps its earlier contents, so callers must test the result before reading it.
    return q.world->Raycast(origin, q.direction, maxDistance, layerMask, q.hitTriggers, hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    Query q;
    // A refused query returns an empty list, just like a ray that meets nothing.
    if (Prepare(origin, direction, maxDistance, triggers, q))
        q.world->RaycastAll(origin, q.direction, maxDistance, layerMask, q.hitTriggers, hits);
    return hits;
}

}  // namespace pobbin
