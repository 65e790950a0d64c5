/*
 * Casts a ray down from the hero each frame, then sizes and places the shadow by what it hits.
 * Awake must have recorded the starting height and scale first.
 */
#include "core/UnitShadowController.hpp"

#include <algorithm>

#include "platform/Physics.hpp"
#include "platform/RaycastHit.hpp"
#include "platform/SceneObject.hpp"

namespace pobbin {

void UnitShadowController::Awake() {
    if (!shadowProjection) return;
    startingY = targetY != 0 ? targetY : shadowProjection->position().y;
    startingScale = shadowProjection->lossyScale().x;
}

void UnitShadowController::Update() {
    if (!shadowProjection || onTransition) return;
    const Vector3 hero = transform().position();
    RaycastHit hit;
    float height = startingY;
    if (Physics::Raycast(hero + Vector3{0, 1, 0}, Vector3{0, -1, 0}, hit, maxDistance, targetLayer)) {
        // Distance counts from 1 above the hero's position: with maxDistance 4, ground at the
        // hero's own height gives 1 and 0.75 of the full scale, and a rise of 1 gives 0.5.
        float s = startingScale + (0 - startingScale) * std::clamp(hit.distance / maxDistance, 0.0f, 1.0f);
        shadowProjection->SetLocalScale({s, s, s});
        if (followGround) height = hit.point.y + LIFT;
    } else {
        shadowProjection->SetLocalScale({0, 0, 0});
    }
    if (transform().hasChanged) shadowProjection->SetPosition({hero.x, height, hero.z});
}

void UnitShadowController::OnDisable() {
    if (shadowProjection) shadowProjection->gameObject().SetActive(false);
}

}  // namespace pobbin
