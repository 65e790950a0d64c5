#include "mechanics/LateEventCountdown.hpp"

#include "core/IMoveRules.hpp"
#include "core/TurnSequencer.hpp"
#include "mechanics/IDispatchableEvent.hpp"
#include "platform/Log.hpp"
#include "platform/SceneObject.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace pobbin {

void LateEventCountdown::Start() {
    LateEventDispatcher::Start();
    count = startingCount;
    dispatchableEvent = GetComponent<IDispatchableEvent>();
    startEvent = GetComponent<IStartEvent>();
    if (!dispatchableEvent)
        Log::Warning("mechanics", "LateEventCountdown on \"" + gameObject().name +
                                      "\" has no event to drive; it only counts turns");
    if (customMaterial)
        for (MeshRenderer* r : gameObject().GetComponentsInChildren<MeshRenderer>(true)) r->material = *customMaterial;
    if (startEvent && startingCount < 0) startEvent->StartUpEvent();
}

// Whether its beat has come this turn: the rules' answer where they played the turn's end, else its
// own count.
bool LateEventCountdown::Acts() const {
    if (rules && rules->PlayedTurnEnd()) return !rules->PieceCountedDown(piece).has_value();
    return count <= 0;
}

void LateEventCountdown::CallLateEvent() {
    if (!Acts()) {
        count -= 1;
        TurnSequencer::EndLateEvent(this);
        return;
    }
    if (dispatchableEvent && dispatchableEvent->ActionEvent()) {
        count = cooldown - 1;  // the event ends this turn's slot when its animation is over
        return;
    }
    count -= 1;
    TurnSequencer::EndLateEvent(this);
}

}  // namespace pobbin
