/*
 * Turns a piece about its vertical axis by a fixed angle each time ActionEvent is called. A unit
 * that enters becomes a child of the piece, so the turn carries it round; on leaving it is
 * detached. When the tween ends, the facing of the units below the piece is corrected before the
 * turn's late event is closed. turnsUnderWay_ counts the turns still owing an EndLateEvent, which
 * OnDestroy settles if the piece goes first.
 */
#include "mechanics/DispatchableEventTetris.hpp"

#include "core/GameEvent.hpp"
#include "core/TurnSequencer.hpp"
#include "core/UnitMovement.hpp"
#include "mechanics/SubEventBlockCaller.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Tweens.hpp"

namespace pobbin {

void DispatchableEventTetris::Start() {
    SubEventBlockCaller::AdoptDirectChildren(*this, this);
    if (rotationAxisIcon && rotationType != RotationType::Flip)
        rotationAxisIcon->SetLocalEulerAngles({0, rotationType == RotationType::CounterClockwise ? 0.0f : 180.0f, 0});
}

float DispatchableEventTetris::TurnDegrees(RotationType rotationType) {
    switch (rotationType) {
        case RotationType::CounterClockwise: return -90;
        case RotationType::Flip: return 180;
        default: return 90;
    }
}

bool DispatchableEventTetris::ActionEvent() {
    // From a yaw of 90, CounterClockwise aims at 0 and Flip at 270.
    const float yaw = transform().eulerAngles().y + TurnDegrees(rotationType);
    turnsUnderWay_ += 1;
    Tweens::RotateTo(transform(), Vector3{0, yaw, 0}, duration).WhenDone([self = Ref<DispatchableEventTetris>(this)] {
        if (!self) return;
        self->turnsUnderWay_ -= 1;
        self->TurnRiders();
        TurnSequencer::EndLateEvent(self.Get());
    });
    sounds.Play(gameObject(), actionSFX);
    if (onActionEvent) onActionEvent->Raise();
    return true;
}

void DispatchableEventTetris::TurnRiders() {
    // The hero turned with the piece as its child; its facing must say where it now looks.
    for (UnitMovement* unit : gameObject().GetComponentsInChildren<UnitMovement>(true))
        unit->RotateFacingDirection(rotationType);
}

void DispatchableEventTetris::OnDestroy() {
    for (; turnsUnderWay_ > 0; --turnsUnderWay_) TurnSequencer::EndLateEvent(this);
}

void DispatchableEventTetris::OnEnterEvent(UnitMovement& unit) {
    unit.transform().SetParent(&transform(), true);
    TurnSequencer::EndSequence(this);
}

void DispatchableEventTetris::OnExitEvent(UnitMovement& unit) {
    // A unit that already has another parent, such as a next piece it has entered, keeps it.
    if (unit.transform().parent() == &transform()) unit.transform().SetParent(nullptr, true);
}

}  // namespace pobbin
