#pragma once
#include <cmath>
#include <vector>

#include "platform/RaycastHit.hpp"
#include "platform/Vector3.hpp"

namespace pobbin {

// Whether a single query may hit trigger volumes.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// Ray queries against the colliders of the running engine. Only enabled colliders of active objects
// on a layer in layerMask take part. A ray that starts inside a box does not hit that box.
class Physics {
public:
    // Every layer but "Ignore Raycast".
    static constexpr int DEFAULT_RAYCAST_LAYERS = ~(1 << 2);

    // Whether rays hit trigger volumes when a query does not say; on by default.
    static inline bool queriesHitTriggers = true;

    // The nearest hit within maxDistance along direction (any length but zero; it is normalised).
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = INFINITY, int layerMask = DEFAULT_RAYCAST_LAYERS,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = INFINITY,
                        int layerMask = DEFAULT_RAYCAST_LAYERS,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = INFINITY, int layerMask = DEFAULT_RAYCAST_LAYERS,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static void ResetForTests() { queriesHitTriggers = true; }
};

}  // namespace pobbin
