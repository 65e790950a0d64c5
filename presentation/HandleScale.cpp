#include "presentation/HandleScale.hpp"

#include "platform/SceneObject.hpp"
#include "platform/Tweens.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "presentation/MotionSettings.hpp"
#include "progress/StaticDataManager.hpp"

namespace pobbin {

namespace {

// What is squashed: the block's look, never the block. The block's scale would squash its collider
// too, and the hero's next ray would miss it; the look is a child no rule reads.
Transform* LookOf(SceneObject& block) {
    for (Transform* child : block.transform().children())
        if (child->gameObject().GetComponent<MeshRenderer>()) return child;
    return nullptr;
}

}  // namespace

void HandleScale::Start() { StaticDataManager::sceneObjectGroundPlayer.Reset(); }

void HandleScale::Shake() {
    go = StaticDataManager::sceneObjectGroundPlayer;
    if (!go) return;
    Transform* look = LookOf(*go);
    if (!look) return;
    // A squash already under way would start from a squashed scale and never spring back to whole.
    Tweens::CancelAllOf(look, true);
    const float amount = enterShakeScale * (MotionSettings::Reduced() ? REDUCED_SQUASH : 1.0f);
    const Vector3 size = look->localScale();
    Tweens::KickScale(*look, {0, -amount * size.y, 0}, enterShakeDuration, 5, 0.2f);
}

}  // namespace pobbin
