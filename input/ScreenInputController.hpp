#pragma once
#include "platform/Component.hpp"

namespace pobbin {

class ActionScreenButton;
class AxisScreenButton;
class ScreenInputReader;

// One on-screen layout of the HUD: a pad and a jump button.
class ScreenInputController : public Component {
public:
    // Authored.
    Ref<AxisScreenButton> axisScreenButton;
    Ref<ActionScreenButton> actionScreenButton;

    // The jump button shows only on stages that allow jumping.
    void ActivateScreenInputs(ScreenInputReader* reader);
    void DeactivateInputs();
};

}  // namespace pobbin
