/*
 * Starts a position tween on this object or the main camera, with one flag held from the start of
 * the tween until its completion callback. Reduced motion refuses the shake before the flag is
 * touched.
 */
#include "presentation/ShakeTransform.hpp"

#include "platform/Object.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Tweens.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "presentation/MotionSettings.hpp"

namespace pobbin {

bool ShakeTransform::Begin(Transform& target) {
    if (shaking_ || MotionSettings::Reduced()) return false;
    shaking_ = true;
    // The callback may run after this component is gone, so it holds a Ref and tests it before
    // clearing the flag.
    Ref<ShakeTransform> self = this;
    Tweens::JitterPosition(target, duration, strength, vibrato, randomness, false, fadeOut).WhenDone([self] {
        if (self) self->shaking_ = false;
    });
    return true;
}

void ShakeTransform::Shake() {
    // Begin comes first, so a refused shake plays no particles either.
    if (Begin(transform()) && particleSystem) particleSystem->Play();
}

void ShakeTransform::ShakeCamera() {
    if (SceneObject* camera = Object::FindWithTag("MainCamera")) Begin(camera->transform());
}

}  // namespace pobbin
