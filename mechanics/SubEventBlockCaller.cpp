/*
 * Forwards a unit's entry and exit to the parent block, then runs this cell's own callbacks. Both
 * paths ask UsableParent anew on each call, so a changed parent takes effect at the next entry or
 * exit.
 */
#include "mechanics/SubEventBlockCaller.hpp"

#include "core/TurnSequencer.hpp"
#include "platform/SceneObject.hpp"

namespace pobbin {

IEventBlock* SubEventBlockCaller::UsableParent() const {
    IEventBlock* parent = parentEventBlock.Get();
    // A sub-block pointing at a sub-block would pass the turn around without anyone owning it.
    if (!parent || dynamic_cast<SubEventBlockCaller*>(parent)) return nullptr;
    return parent;
}

void SubEventBlockCaller::OnEnterEvent(UnitMovement& unit) {
    IEventBlock* parent = UsableParent();
    if (!parent) {
        // With no piece to take the turn over, the cell ends the sequence itself, or the turn
        // would stay open. Leaving has no such duty and simply returns.
        TurnSequencer::EndSequence(this);
        return;
    }
    parent->OnEnterEvent(unit);
    for (auto& cb : enterEvent)
        if (cb) cb();
}

void SubEventBlockCaller::OnExitEvent(UnitMovement& unit) {
    IEventBlock* parent = UsableParent();
    if (!parent) return;
    parent->OnExitEvent(unit);
    for (auto& cb : exitEvent)
        if (cb) cb();
}

void SubEventBlockCaller::AdoptDirectChildren(Component& piece, IEventBlock* block) {
    for (Transform* child : piece.transform().children())
        for (SubEventBlockCaller* sub : child->gameObject().GetComponents<SubEventBlockCaller>())
            sub->parentEventBlock = block;
}

}  // namespace pobbin
