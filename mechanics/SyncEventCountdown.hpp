#pragma once
#include "core/SyncEvent.hpp"

namespace pobbin {

class IDispatchableEvent;

// Makes the event on its own object act the moment the hero starts a counted move, every `cooldown`
// moves after waiting `startingCount` moves. The event ends the movement slot itself.
class SyncEventCountdown : public SyncEvent {
public:
    // Authored.
    int startingCount = 0;
    int cooldown = 1;

    int count = 0;
    IDispatchableEvent* dispatchableEvent = nullptr;

    void Start() override;
    void CallSyncEvent() override;
};

}  // namespace pobbin
