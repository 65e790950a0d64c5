#pragma once
#include "platform/Component.hpp"

namespace pobbin {

class ActionScreenButton;
class AxisScreenButton;
class IStageFlow;
class ScreenInputReader;

// One on-screen layout of the HUD: a pad and a jump button.
class ScreenInputController : public Component {
public:
    // Authored.
    Ref<AxisScreenButton> axisScreenButton;
    Ref<ActionScreenButton> actionScreenButton;
    Ref<IStageFlow> stageFlow;  // without one nothing restricts the hero's jumps

    // The jump button shows only on stages that allow jumping.
    void ActivateScreenInputs(ScreenInputReader* reader);
    void DeactivateInputs();
};

}  // namespace pobbin
