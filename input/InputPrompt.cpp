/*
 * Picks the wording of on-screen prompts from the input device: Current chooses the device, and
 * Confirm and Back map it to a phrase.
 */
#include "input/InputPrompt.hpp"

#include "platform/Application.hpp"
#include "platform/Input.hpp"
#include "platform/ui/Text.hpp"

namespace pobbin {

InputDevice InputPrompt::Current() {
    // A recorded device outranks the platform, so a key press on a phone gives "Press Return"
    // rather than "Tap".
    const InputDevice last = Input::lastDevice();
    if (last != InputDevice::None) return last;
    return Application::isMobilePlatform ? InputDevice::Touch : InputDevice::Keyboard;
}

std::string InputPrompt::Confirm(InputDevice device) {
    switch (device) {
        case InputDevice::Mouse: return Translatable("Click");
        case InputDevice::Touch: return Translatable("Tap");
        case InputDevice::Gamepad: return Translatable("Press A");
        case InputDevice::Keyboard:
        // Current does not return None, but a caller may pass it; it then gets the keyboard's
        // words.
        case InputDevice::None: break;
    }
    return Translatable("Press Return");
}

std::string InputPrompt::Back(InputDevice device) {
    switch (device) {
        case InputDevice::Mouse: return Translatable("Click Back");
        case InputDevice::Touch: return Translatable("Tap Back");
        case InputDevice::Gamepad: return Translatable("Press B");
        case InputDevice::Keyboard:
        case InputDevice::None: break;
    }
    return Translatable("Press Escape");
}

}  // namespace pobbin
