#include "mechanics/DispatchableEventBarrier.hpp"

#include "core/GameEvent.hpp"
#include "core/IMoveRules.hpp"
#include "core/TurnSequencer.hpp"
#include "core/UnitMovement.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Tweens.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace pobbin {

void DispatchableEventBarrier::Start() { StartUpPreview(false); }

void DispatchableEventBarrier::StartUpPreview(bool value) {
    if (previewIcon) previewIcon->SetEnabled(value);
}

// Raises the block at once, without a tween, so there is no late event to end.
void DispatchableEventBarrier::StartUpEvent() {
    transform().SetPosition(transform().position() + transform().up() * elevationLevel);
    activated = true;
}

// Whether it takes its beat: the rules' answer where they played the turn's end, else whether the
// hero is off it.
bool DispatchableEventBarrier::Moves() const {
    if (rules && rules->PlayedTurnEnd()) return rules->PieceActed(piece).has_value();
    return !unitOnTop.Get();
}

bool DispatchableEventBarrier::ActionEvent() {
    if (!Moves()) return false;
    const float height = transform().position().y + (activated ? -elevationLevel : elevationLevel);
    movesUnderWay_ += 1;
    Tweens::MoveHeightTo(transform(), height, duration).WhenDone([self = Ref<DispatchableEventBarrier>(this)] {
        if (!self) return;
        self->movesUnderWay_ -= 1;
        self->activated = !self->activated;
        TurnSequencer::EndLateEvent(self.Get());
    });
    sounds.Play(gameObject(), actionSFX);
    if (onActionEvent) onActionEvent->Raise();
    return true;
}

void DispatchableEventBarrier::OnDestroy() {
    // Taken out mid-move, it never hears its tween end; its slots must still close the turn.
    for (; movesUnderWay_ > 0; --movesUnderWay_) TurnSequencer::EndLateEvent(this);
}

void DispatchableEventBarrier::OnEnterEvent(UnitMovement& unit) {
    unitOnTop = &unit;
    TurnSequencer::EndSequence(this);
}

void DispatchableEventBarrier::OnExitEvent(UnitMovement& /*unit*/) { unitOnTop.Reset(); }

}  // namespace pobbin
