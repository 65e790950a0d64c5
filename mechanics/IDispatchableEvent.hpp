#pragma once

namespace pobbin {

// A stage piece that acts once when its driver (a countdown or a switch) tells it to.
// ActionEvent() true: it acted and ends exactly one late-event slot itself when its animation is over.
// False: it did nothing, and the driver ends the slot.
class IDispatchableEvent {
public:
    virtual ~IDispatchableEvent() = default;
    virtual bool ActionEvent() = 0;
};

// Lets a countdown put its event into the acted state before the first turn.
class IStartEvent {
public:
    virtual ~IStartEvent() = default;
    virtual void StartUpPreview(bool value) = 0;
    virtual void StartUpEvent() = 0;
};

}  // namespace pobbin
