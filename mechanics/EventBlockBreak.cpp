#include "mechanics/EventBlockBreak.hpp"

#include "core/IMoveRules.hpp"
#include "core/TurnSequencer.hpp"
#include "core/UnitMovement.hpp"
#include "platform/BoxCollider.hpp"
#include "platform/Object.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/SceneObject.hpp"

namespace pobbin {

void EventBlockBreak::Start() {
    meshRenderer = GetComponentInChildren<MeshRenderer>(true);
    boxCollider = GetComponent<BoxCollider>();
}

void EventBlockBreak::OnEnterEvent(UnitMovement& /*unit*/) { TurnSequencer::EndSequence(this); }

void EventBlockBreak::OnExitEvent(UnitMovement& unit) {
    // The stage's rules say whether leaving crumbles it. A scene without them only has to make sure
    // that leaving a broken block (its collider is already gone, so only a stale exit) does not break
    // it twice.
    IMoveRules* rules = unit.Rules();
    if (rules ? !rules->LeftBlockCrumbled() : broken_) return;
    broken_ = true;
    if (breakFX) breakFX->Play();
    sounds.Play(gameObject(), shatterSFX);
    if (meshRenderer) meshRenderer->SetEnabled(false);
    // The marks on its face crumble with it; left on, they hung in the air until the block was removed.
    for (SpriteRenderer* mark : gameObject().GetComponentsInChildren<SpriteRenderer>()) mark->SetEnabled(false);
    if (boxCollider) boxCollider->SetEnabled(false);
    Object::Destroy(&gameObject(), REMOVE_DELAY);
}

}  // namespace pobbin
