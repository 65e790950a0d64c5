#include "mechanics/LateEventSwitch.hpp"

#include "core/TurnSequencer.hpp"
#include "core/UnitMovement.hpp"
#include "mechanics/IDispatchableEvent.hpp"
#include "platform/Log.hpp"
#include "platform/SceneObject.hpp"

namespace pobbin {

void LateEventSwitch::SetActive(bool value) {
    Log::Info("mechanics", "Change active");
    active = value;
}

void LateEventSwitch::SetTargets(std::vector<SceneObject*> targets) { dispatchableEventBlocks = std::move(targets); }

void LateEventSwitch::Start() {
    LateEventDispatcher::Start();
    dispatchableEvents.clear();
    eventLives_.clear();
    for (SceneObject* o : dispatchableEventBlocks) {
        if (!o) continue;
        if (auto* e = o->GetComponent<IDispatchableEvent>()) {
            dispatchableEvents.push_back(e);
            eventLives_.emplace_back(dynamic_cast<Component*>(e));
        } else {
            Log::Warning("mechanics", "LateEventSwitch on \"" + gameObject().name + "\": \"" + o->name +
                                          "\" has no event to drive; it is left out");
        }
    }
}

int LateEventSwitch::ActListedEvents() {
    const int listed = static_cast<int>(dispatchableEvents.size());
    // Hold one slot per listed event while they are called, so an event that ended at once could not
    // release the hero before the rest have been started.
    TurnSequencer::lateEventCount += listed;
    int acted = 0;
    for (std::size_t i = 0; i < dispatchableEvents.size(); ++i)
        if (i < eventLives_.size() && eventLives_[i] && dispatchableEvents[i]->ActionEvent()) acted += 1;
    TurnSequencer::lateEventCount -= listed - acted;
    return acted;
}

void LateEventSwitch::CallLateEvent() {
    if (active && !dispatchableEvents.empty()) {
        Log::Info("mechanics", "Call switch event");
        ActListedEvents();
    }
    // The events that acted hold their own slots now; this one is the switch's.
    TurnSequencer::EndLateEvent(this);
}

void LateEventSwitch::OnEnterEvent(UnitMovement& unit) {
    active = true;
    unit.transform().SetParent(&transform(), true);
    TurnSequencer::EndSequence(this);
}

void LateEventSwitch::OnExitEvent(UnitMovement& unit) {
    if (unit.transform().parent() == &transform()) unit.transform().SetParent(nullptr, true);
    active = false;
}

}  // namespace pobbin
