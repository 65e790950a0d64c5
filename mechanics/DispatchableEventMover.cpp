/*
 * Moves a block one place along a list of world positions each time ActionEvent is called, taking
 * along the unit that stands on it. Start lays out that list from the pattern, and the path
 * drawing and the arrows use it too. ActionEvent picks the next place, starts the tween and
 * returns; the new arrows and the turn's late event wait for the tween's end. Each started move
 * owes one EndLateEvent, counted in movesUnderWay_ and paid by that callback or by OnDestroy.
 */
#include "mechanics/DispatchableEventMover.hpp"

#include "core/GameEvent.hpp"
#include "core/IMoveRules.hpp"
#include "core/TurnSequencer.hpp"
#include "core/UnitMovement.hpp"
#include "mechanics/BlockPath.hpp"
#include "mechanics/MovementPreviewIcon.hpp"
#include "mechanics/SubEventBlockCaller.hpp"
#include "mechanics/SwitchButton.hpp"
#include "platform/BoxCollider.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Sequence.hpp"
#include "platform/Tweens.hpp"

namespace pobbin {

void DispatchableEventMover::Start() {
    if (movementPattern.empty()) {
        SetEnabled(false);
        return;
    }
    step = 1;
    // Has to precede blockPath->Setup and UpdatePreviewIcons, which both need patternPositions
    // filled.
    BuildPositions();
    SubEventBlockCaller::AdoptDirectChildren(*this, this);
    if (blockPath) blockPath->Setup(patternPositions, loop);
    previewIcons.clear();
    if (!previewIconTemplate.empty()) AddPreviewIcon();
    UpdatePreviewIcons();
}

void DispatchableEventMover::BuildPositions() {
    patternPositions.clear();
    // The resting place is index 0, so a pattern of 2 moves gives 3 positions.
    patternPositions.push_back(transform().position());
    for (Direction d : movementPattern)
        patternPositions.push_back(patternPositions.back() +
                                   DirectionUtil::GetVectorByDirection(d) * static_cast<float>(UnitMovement::UNIT_SIZE));
}

void DispatchableEventMover::AddPreviewIcon() {
    auto* box = GetComponentInChildren<BoxCollider>(true);
    if (!box) return;
    SceneObject& host = box->gameObject();
    // The arrow sits on the block the hero stands on, never on a switch's plate.
    if (host.GetComponent<MovementPreviewIcon>() || !host.CompareTag("Ground") || host.GetComponent<SwitchButton>())
        return;
    auto* icon = host.AddComponent<MovementPreviewIcon>();
    icon->Init(previewIconTemplate);
    previewIcons.push_back(icon);
}

void DispatchableEventMover::HideIcons() {
    for (MovementPreviewIcon* icon : previewIcons) icon->DisableIcon();
}

void DispatchableEventMover::UpdatePreviewIcons() {
    const int n = static_cast<int>(patternPositions.size());
    if (previewIcons.empty() || n < 2) {
        HideIcons();
        return;
    }
    int next = currentPosition + step;
    if (loop) next %= n;
    if (next < 0 || next >= n) return;  // only reachable through a hand-set position; leave the arrows be
    const Vector3 direction = patternPositions[next] - patternPositions[currentPosition];
    for (MovementPreviewIcon* icon : previewIcons) icon->UpdateIcon(direction);
}

bool DispatchableEventMover::ActionEvent() {
    if (movementPattern.empty() || patternPositions.empty()) return false;
    const int n = static_cast<int>(patternPositions.size());
    currentPosition += step;
    HideIcons();
    // With 3 positions the stops run 0, 1, 2, 1, 0: step turns on arrival at an end, so the arrows
    // updated after the move already point back.
    if (!loop && (currentPosition == 0 || currentPosition == n - 1)) step = -step;
    // Brings a loop round: with 4 positions, 3 + 1 becomes 0. Adding n before the second remainder
    // keeps a negative index in range, as % keeps the sign in C++: -1 becomes 3.
    currentPosition = ((currentPosition % n) + n) % n;
    if (rules && rules->PlayedTurnEnd()) {
        const std::optional<int> place = rules->PieceActed(piece);
        // The rules' place wins over the pattern's; without an answer, or with one off the path,
        // the pattern's place stands.
        if (place && *place >= 0 && *place < n) currentPosition = *place;
    }
    const Vector3 target = patternPositions[currentPosition];

    Sequence seq = Sequence::Create(&transform());
    seq.Then(Tweens::MoveTo(transform(), target, duration));
    if (UnitMovement* rider = unitOnTop.Get()) {
        // Ridden, not parented: the hero keeps its own place in the scene and moves by the same offset.
        const Vector3 riderTarget = rider->transform().position() + (target - transform().position());
        // Joined to the block's tween so that both run together; a block going from x 2 to 4 takes
        // a rider at 2.5 to 4.5.
        seq.With(Tweens::MoveTo(rider->transform(), riderTarget, duration));
    }
    movesUnderWay_ += 1;
    seq.WhenDone([self = Ref<DispatchableEventMover>(this)] {
        if (!self) return;
        self->movesUnderWay_ -= 1;
        self->UpdatePreviewIcons();
        TurnSequencer::EndLateEvent(self.Get());
    });
    sounds.Play(gameObject(), actionSFX);
    if (onActionEvent) onActionEvent->Raise();
    return true;
}

void DispatchableEventMover::OnDestroy() {
    // A mover taken out mid-move never hears its tween end; its slots must still close the turn.
    for (; movesUnderWay_ > 0; --movesUnderWay_) TurnSequencer::EndLateEvent(this);
}

void DispatchableEventMover::OnEnterEvent(UnitMovement& unit) {
    unitOnTop = &unit;
    TurnSequencer::EndSequence(this);
}

void DispatchableEventMover::OnExitEvent(UnitMovement& /*unit*/) { unitOnTop.Reset(); }

}  // namespace pobbin
