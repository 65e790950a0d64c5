/*
 * Writes simulated input straight into the static Input class, where the next frame reads it. A
 * named binding is first turned into a key and then takes the same path as a key given directly.
 * The injector itself remembers nothing.
 */
#include "backends/headless/InputInjector.hpp"

#include <string>

#include "platform/Input.hpp"
#include "platform/Log.hpp"

namespace pobbin {

namespace {
// Takes the first key when a binding has several. Without keys it logs an error, and the caller
// passes KeyCode::None on to Input.
KeyCode FirstKey(std::string_view binding) {
    InputBinding b = Input::GetBinding(binding);
    if (b.keys.empty()) {
        Log::Error("input", "test input: binding '" + std::string(binding) + "' has no key to press");
        return KeyCode::None;
    }
    return b.keys.front();
}
}  // namespace

void InputInjector::Press(std::string_view binding) { Press(FirstKey(binding)); }
// Looks the binding up anew, so its first key must not change between Press and Release.
void InputInjector::Release(std::string_view binding) { Release(FirstKey(binding)); }
void InputInjector::Press(KeyCode key) { Input::SetKey(key, true); }
void InputInjector::Release(KeyCode key) { Input::SetKey(key, false); }
void InputInjector::Tap(KeyCode key) {
    Input::SetKey(key, true);
    Input::SetKey(key, false);
}

void InputInjector::PressButton(GamepadButton button) { Input::SetGamepadButton(button, true); }
void InputInjector::ReleaseButton(GamepadButton button) { Input::SetGamepadButton(button, false); }
void InputInjector::Stick(float x, float y) {
    Input::SetGamepadAxis(GamepadAxis::LeftX, x);
    Input::SetGamepadAxis(GamepadAxis::LeftY, y);
}

void InputInjector::Touch(int fingerId, Vector2 position) { Input::SetTouch(fingerId, position); }
void InputInjector::Lift(int fingerId) { Input::EndTouch(fingerId); }

void InputInjector::MouseDown(Vector2 position) {
    // Moved first, so the button goes down at the new position.
    Input::SetMousePosition(position);
    Input::SetMouseButton(0, true);
}
void InputInjector::MouseUp() { Input::SetMouseButton(0, false); }

}  // namespace pobbin
