/*
 * Opens a door by sinking its collider and shrinking its shield rather than destroying them, so
 * CloseShield can put both back. The opening is set off by the callback that Start adds to
 * OnPickingAll.
 */
#include "mechanics/OpenDoor.hpp"

#include "mechanics/CollectableManager.hpp"
#include "platform/BoxCollider.hpp"
#include "platform/Log.hpp"
#include "platform/Tweens.hpp"
#include "platform/render/ParticleSystem.hpp"

namespace pobbin {

void OpenDoor::Start() {
    // Taken before the early return, so CloseShield has the right size even without a manager.
    if (SceneObject* s = shield.Get()) shieldScale_ = s->transform().localScale();
    CollectableManager* manager = CollectableManager::instance.Get();
    if (!manager) {
        Log::Warning("doors", "'" + gameObject().name + "' found no collectable manager; it stays shut");
        return;
    }
    // Holds a Ref, so the callback does nothing once the door is gone.
    manager->OnPickingAll.push_back([self = Ref<OpenDoor>(this)] {
        if (self) self->RemoveShield();
    });
}

void OpenDoor::CloseShield() {
    if (BoxCollider* box = boxCollider.Get()) box->center = {0, 0, 0};
    if (SceneObject* s = shield.Get()) {
        // A fade still running would go on shrinking the shield after its size was restored.
        Tweens::CancelAllOf(s->transform());
        s->transform().SetLocalScale(shieldScale_);
    }
}

void OpenDoor::RemoveShield() {
    // Sunk far below the door, so it no longer blocks the way.
    if (BoxCollider* box = boxCollider.Get()) box->center = {0, -20, 0};
    if (ParticleSystem* p = particle.Get()) p->Play();
    if (ParticleSystem* p = particalEssenceDark.Get()) p->Stop();
    if (ParticleSystem* p = particalEssenceLight.Get()) p->Play();
    sounds.Play(gameObject(), openSFX);
    if (SceneObject* s = shield.Get()) Tweens::ScaleTo(s->transform(), 0, SHIELD_FADE_SECONDS);
}

}  // namespace pobbin
