#pragma once

namespace pobbin {

// What a game event calls when it is raised. The event asset knows its listeners only as this, so
// the listener component stands above the event it listens to, not beside it.
class IGameEventResponder {
public:
    virtual void OnEventRaised() = 0;

protected:
    ~IGameEventResponder() = default;
};

}  // namespace pobbin
