/*
 * Counts moves down and fires the event at zero, with the movement slot ended once on either path.
 */
#include "mechanics/SyncEventCountdown.hpp"

#include "core/TurnSequencer.hpp"
#include "mechanics/IDispatchableEvent.hpp"
#include "platform/Log.hpp"
#include "platform/SceneObject.hpp"

namespace pobbin {

void SyncEventCountdown::Start() {
    SyncEvent::Start();
    count = startingCount;
    dispatchableEvent = GetComponent<IDispatchableEvent>();
    if (!dispatchableEvent)
        Log::Warning("mechanics", "SyncEventCountdown on \"" + gameObject().name +
                                      "\" has no event to drive; it only counts moves");
}

void SyncEventCountdown::CallSyncEvent() {
    if (count > 0) {
        count -= 1;
        TurnSequencer::EndMovement(this);
        return;
    }
    if (dispatchableEvent && dispatchableEvent->ActionEvent()) {
        // The acting move counts too: a cooldown of 3 sets 2, so two moves pass and the third
        // acts.
        count = cooldown - 1;
        return;
    }
    // A refused event leaves the count below zero, so the next move tries again.
    count -= 1;
    TurnSequencer::EndMovement(this);
}

}  // namespace pobbin
