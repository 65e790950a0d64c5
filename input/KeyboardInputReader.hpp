#pragma once
#include "platform/Component.hpp"

namespace pobbin {

class IControllable;

// Keys to hero commands: the first binding that went down this frame wins, a held key never repeats.
class KeyboardInputReader : public Component {
public:
    IControllable* controllable = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace pobbin
