#pragma once
#include "platform/Collider.hpp"

namespace pobbin {

// A box in the object's local space: centre and size before the transform is applied.
class BoxCollider : public Collider {
public:
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};  // negative components are read as their magnitude

    WorldBox worldBox() const override;
};

}  // namespace pobbin
