#pragma once
#include <vector>

#include "core/IControllable.hpp"
#include "core/LateEventDispatcher.hpp"
#include "platform/Ref.hpp"

namespace pobbin {

class IDispatchableEvent;
class SceneObject;
class Transform;

// A floor switch: at the end of every turn that leaves the hero standing on it, the events of its
// listed objects act.
//
// Slot rule: the switch is one late event of the turn, however many of its events act. It counts the
// events that did act into the late phase and ends its own slot at once; each of those ends its own
// when its animation is over. So the hero is released when the last animation ends, whether none,
// one or all of the listed events acted.
class LateEventSwitch : public LateEventDispatcher, public IEventBlock {
public:
    // Authored.
    std::vector<SceneObject*> dispatchableEventBlocks;
    Transform* buttonTransform = nullptr;  // kept for stage files that carry it

    std::vector<IDispatchableEvent*> dispatchableEvents;
    bool active = false;

    bool Active() const { return active; }
    void SetActive(bool value);

    void Start() override;
    void CallLateEvent() override;
    void OnEnterEvent(UnitMovement& unit) override;
    void OnExitEvent(UnitMovement& unit) override;

    // Sets the objects the switch drives, for stages built in code.
    void SetTargets(std::vector<SceneObject*> targets);

private:
    int ActListedEvents();
    std::vector<Ref<Component>> eventLives_;  // a listed piece may be removed from the stage
};

}  // namespace pobbin
