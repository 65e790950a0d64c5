#pragma once

namespace pobbin {

// Gamepad buttons by position, so any pad maps onto them: South is the bottom face button.
enum class GamepadButton {
    South, East, West, North,
    Back, Guide, Start,
    LeftStick, RightStick, LeftShoulder, RightShoulder,
    DPadUp, DPadDown, DPadLeft, DPadRight,
    COUNT  // not a button: the number of buttons
};

// Gamepad axes. Sticks run from -1 to 1 with x to the right and y UP (a backend whose platform
// reports y downwards negates it); triggers run from 0 to 1.
enum class GamepadAxis {
    LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger,
    COUNT  // not an axis: the number of axes
};

}  // namespace pobbin
