#pragma once
#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace pobbin {

class ParticleSystem;

// A short tremble of its own object, or of the main camera: for bumps the player should feel.
class ShakeTransform : public Component {
public:
    float duration = 0.25f;
    float strength = 0.15f;
    int vibrato = 14;
    float randomness = 90;
    bool fadeOut = true;
    Ref<ParticleSystem> particleSystem;  // optional, played with Shake

    void Shake();
    void ShakeCamera();
    bool shaking() const { return shaking_; }

private:
    // Both shakes share one guard: a second one during a shake is dropped, not stacked.
    bool Begin(Transform& target);

    bool shaking_ = false;
};

}  // namespace pobbin
