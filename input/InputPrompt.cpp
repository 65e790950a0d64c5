#include "input/InputPrompt.hpp"

#include "platform/Application.hpp"
#include "platform/Input.hpp"

namespace pobbin {

InputDevice InputPrompt::Current() {
    const InputDevice last = Input::lastDevice();
    if (last != InputDevice::None) return last;
    return Application::isMobilePlatform ? InputDevice::Touch : InputDevice::Keyboard;
}

std::string InputPrompt::Confirm(InputDevice device) {
    switch (device) {
        case InputDevice::Mouse: return "Click";
        case InputDevice::Touch: return "Tap";
        case InputDevice::Gamepad: return "Press A";
        case InputDevice::Keyboard:
        case InputDevice::None: break;
    }
    return "Press Return";
}

std::string InputPrompt::Back(InputDevice device) {
    switch (device) {
        case InputDevice::Mouse: return "Click Back";
        case InputDevice::Touch: return "Tap Back";
        case InputDevice::Gamepad: return "Press B";
        case InputDevice::Keyboard:
        case InputDevice::None: break;
    }
    return "Press Escape";
}

}  // namespace pobbin
