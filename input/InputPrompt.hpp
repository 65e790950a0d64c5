#pragma once
#include <string>

#include "platform/InputDevice.hpp"

namespace pobbin {

// The words a prompt uses for the input the player is on: the device of the latest press or, before
// any press, the one the platform suggests (a finger on a phone, the keys on a desktop).
class InputPrompt {
public:
    static InputDevice Current();
    // The main action: "Press Return", "Click", "Tap", "Press A" (the pad's bottom button).
    static std::string Confirm(InputDevice device);
    // Closing or going back: "Press Escape", "Click Back", "Tap Back", "Press B" (the pad's right button).
    static std::string Back(InputDevice device);
    static std::string Confirm() { return Confirm(Current()); }
    static std::string Back() { return Back(Current()); }
};

}  // namespace pobbin
