/*
 * Spins the hero on landing and, through unitOnTop, holds the mark's idle turning until the hero
 * leaves. RefreshLook derives picture, tilt and material from rotationType, both at start and on
 * SetRotationType.
 */
#include "mechanics/EventBlockSpin.hpp"

#include "core/UnitMovement.hpp"
#include "platform/SceneObject.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace pobbin {

void EventBlockSpin::Start() {
    gameObject().name += " (Spin)";
    meshRenderer = GetComponentInChildren<MeshRenderer>(true);
    RefreshLook();
    if (rotationType != RotationType::Flip) StartRoutine(SpinIcon());
}

void EventBlockSpin::OnEnterEvent(UnitMovement& unit) {
    sounds.Play(gameObject(), spinSFX);
    unit.SpinIntoPlace(rotationType);
    unitOnTop = &unit;
}

void EventBlockSpin::OnExitEvent(UnitMovement& /*unit*/) { unitOnTop.Reset(); }

void EventBlockSpin::SetRotationType(RotationType newType) {
    rotationType = newType;
    RefreshLook();
}

void EventBlockSpin::RefreshLook() {
    const bool flip = rotationType == RotationType::Flip;
    if (iconRenderer) {
        iconRenderer->sprite = flip ? invertionSprite : rotationSprite;
        // The same picture read from below turns the other way.
        if (rotationType == RotationType::Clockwise) iconRenderer->transform().SetLocalEulerAngles({-90, 0, 0});
        if (rotationType == RotationType::CounterClockwise) iconRenderer->transform().SetLocalEulerAngles({90, 0, 0});
    }
    // A flip block shares the clockwise material.
    if (meshRenderer)
        meshRenderer->material = rotationType == RotationType::CounterClockwise ? cclockwisematerial : clockwisematerial;
}

Routine EventBlockSpin::SpinIcon() {
    for (;;) {
        // The wait comes first so that the continue below still gives up the frame; otherwise the
        // loop would never yield while the hero stands here.
        co_await EndOfFrame();
        if (unitOnTop || !iconRenderer) continue;
        Transform& icon = iconRenderer->transform();
        // Multiplied on the right, the step turns about the icon's own axis, whichever way it is
        // tilted. At 2 degrees a frame, a full turn takes 180 frames.
        icon.SetLocalRotation(icon.localRotation() * Quaternion::AngleAxis(spinRatio, Vector3::Forward()));
    }
}

}  // namespace pobbin
