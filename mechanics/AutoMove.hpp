#pragma once
#include "platform/Component.hpp"

namespace pobbin {

// Slides its object along its forward axis at constant speed and retires it when its time is up.
class AutoMove : public Component {
public:
    static constexpr float LIFETIME = 50;

    bool addToPool = true;      // false: never retired
    float speed = 6.2f;         // world units per second
    float ttl = LIFETIME;       // seconds left
    bool destroyOnEnd = false;  // retire by deactivating only, without going back to the pool

    void Reset() { ttl = LIFETIME; }
    void Update() override;
};

}  // namespace pobbin
