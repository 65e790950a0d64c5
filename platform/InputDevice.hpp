#pragma once

namespace pobbin {

// The kind of device a press came from. None until the player has pressed anything.
enum class InputDevice { None, Keyboard, Mouse, Touch, Gamepad };

}  // namespace pobbin
