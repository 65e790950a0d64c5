#pragma once
#include "platform/Component.hpp"

namespace pobbin {

// Base of mechanics that act after the hero has landed: called once per ended sequence; each call
// must lead to exactly one TurnSequencer::EndLateEvent().
class LateEventDispatcher : public Component {
public:
    void Start() override;
    virtual void CallLateEvent();
};

}  // namespace pobbin
