#pragma once
#include "platform/Collider.hpp"
#include "platform/Ref.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Vector3.hpp"

namespace pobbin {

// What a ray met: where, facing which way, how far along the ray, and which collider.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;  // unit length, pointing out of the box face that was entered
    float distance = 0;
    Ref<Collider> collider;  // empty once the collider is destroyed

    SceneObject* gameObject() const {
        Collider* c = collider.Get();
        return c ? &c->gameObject() : nullptr;
    }
    Transform* transform() const {
        Collider* c = collider.Get();
        return c ? &c->transform() : nullptr;
    }
};

}  // namespace pobbin
