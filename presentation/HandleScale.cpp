#include "presentation/HandleScale.hpp"

#include "platform/SceneObject.hpp"
#include "platform/Tweens.hpp"
#include "presentation/MotionSettings.hpp"
#include "progress/StaticDataManager.hpp"

namespace pobbin {

void HandleScale::Start() { StaticDataManager::sceneObjectGroundPlayer.Reset(); }

void HandleScale::Shake() {
    go = StaticDataManager::sceneObjectGroundPlayer;
    if (!go) return;
    // A squash already under way would start from a squashed scale and never spring back to whole.
    Transform& block = go->transform();
    Tweens::CancelAllOf(&block, true);
    Ref<SceneObject> parent = transform().parent() ? &transform().parent()->gameObject() : nullptr;
    if (parent) transform().SetParent(nullptr, true);
    float amount = enterShakeScale * (MotionSettings::Reduced() ? REDUCED_SQUASH : 1.0f);
    Ref<HandleScale> self = this;
    Tweens::KickScale(block, {0, -amount, 0}, enterShakeDuration, 5, 0.2f).WhenDone([self, parent] {
        if (self && parent) self->transform().SetParent(&parent->transform(), true);
    });
}

}  // namespace pobbin
