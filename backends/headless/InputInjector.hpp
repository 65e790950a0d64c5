#pragma once
#include <string_view>

#include "platform/Gamepad.hpp"
#include "platform/KeyCode.hpp"
#include "platform/Vector2.hpp"

namespace pobbin {

// Plays the part of a backend's input poll for tests: what is set here is what the next frame sees.
// State persists until changed, like a real key that stays held.
class InputInjector {
public:
    // Holds or releases the first key of a named binding ("Left", "Jump", ...).
    void Press(std::string_view binding);
    void Release(std::string_view binding);
    void Press(KeyCode key);
    void Release(KeyCode key);
    // Down and up again before the next frame.
    void Tap(KeyCode key);

    void PressButton(GamepadButton button);
    void ReleaseButton(GamepadButton button);
    void Stick(float x, float y);  // left stick, y upwards

    void Touch(int fingerId, Vector2 position);  // lands or moves a finger
    void Lift(int fingerId);

    void MouseDown(Vector2 position);
    void MouseUp();
};

}  // namespace pobbin
