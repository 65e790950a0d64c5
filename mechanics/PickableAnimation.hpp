#pragma once
#include "platform/Component.hpp"

namespace pobbin {

// Bobs a waiting item between heights 2 and 3, one second each way.
class PickableAnimation : public Component {
public:
    static constexpr float LOW = 2;
    static constexpr float HIGH = 3;
    static constexpr float HALF_PERIOD = 1;

    // Starts upwards instead of downwards, so neighbouring items swing in opposite phase.
    bool alternateAnimamation = false;

    void Start() override { Bob(); }
    void Update() override { Bob(); }

private:
    void Bob();
};

}  // namespace pobbin
