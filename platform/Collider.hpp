#pragma once
#include <cmath>
#include <cstdint>

#include "platform/Bounds.hpp"
#include "platform/Component.hpp"
#include "platform/Vector3.hpp"
#include "platform/WorldBox.hpp"

namespace pobbin {

class PhysicsWorld;
struct RaycastHit;

// A solid or trigger volume on a scene object. It takes part in rays and trigger overlaps while it is
// enabled and its object is active in the hierarchy; its place is read from the object's transform at
// every query, so moving, turning and scaling the object (or a parent) moves the volume with it.
//
// Trigger rule: when a collider stops taking part (disabled, its object deactivated or destroyed) its
// overlaps end silently: neither side is told of an exit. If it comes back while still overlapping,
// the next fixed step reports a fresh enter.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // A trigger reports overlaps instead of being solid; rays hit it only if the query allows triggers.
    bool isTrigger = false;

    // The volume in world space as the transforms stand now.
    virtual WorldBox worldBox() const = 0;
    Bounds bounds() const { return worldBox().bounds(); }

    // A ray against this collider alone (its enabled flag and layer are not consulted).
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                 float maxDistance = INFINITY) const;

    // True while the collider is registered with the physics world: enabled and active.
    bool takesPart() const { return slot_ >= 0; }

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    int slot_ = -1;
    std::uint32_t id_;
    std::uint32_t registration_ = 0;  // bumped at every registration, so stale trigger events are spotted
};

}  // namespace pobbin
