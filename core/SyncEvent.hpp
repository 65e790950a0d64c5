#pragma once
#include "platform/Component.hpp"

namespace pobbin {

// Base of mechanics that act while the hero moves: called once per counted move, before the hero's
// own tween is built; each call must lead to exactly one TurnSequencer::EndMovement().
class SyncEvent : public Component {
public:
    void Start() override;
    virtual void CallSyncEvent();
};

}  // namespace pobbin
