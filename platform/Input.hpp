#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/Gamepad.hpp"
#include "platform/InputDevice.hpp"
#include "platform/KeyCode.hpp"
#include "platform/Touch.hpp"
#include "platform/Vector2.hpp"

namespace pobbin {

// What makes a named binding held: any of its keys or gamepad buttons, or a stick pushed past the
// threshold along axisDirection (-1 or 1; 0 means no stick).
struct InputBinding {
    std::vector<KeyCode> keys;
    std::vector<GamepadButton> buttons;
    GamepadAxis axis = GamepadAxis::LeftX;
    int axisDirection = 0;
};

// The input model. A backend reports the raw state during its PollInput through the Set... calls;
// the engine's frame start then fixes this frame's view: what is held, and what went down or up since
// the previous frame. Queries read that view all frame long. A press and release that both happen
// between two frames still reads as "went down" (and "went up") in the next frame, so a quick tap
// is never lost. A finger that lands and lifts between two frames shows as began in one frame and
// ended in the next, since a touch record holds one phase. Nothing else is repeated or carried over.
//
// Default bindings: "Left" "Right" "Down" "Up" (arrow keys, W A S D, directional pad, left stick),
// "Jump" (Space, south button), "Start" (Escape, P, start button).
class Input {
public:
    // ---- queries, valid for the whole frame
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // The back key: Escape, which phones report for their system back button.
    static bool GetBackKeyDown() { return GetKeyDown(KeyCode::Escape); }

    static bool GetGamepadButton(GamepadButton button);
    static bool GetGamepadButtonDown(GamepadButton button);
    static float GetGamepadAxis(GamepadAxis axis);
    // A gamepad was unplugged since the previous frame.
    static bool GetGamepadRemoved();

    // Mouse buttons: 0 primary, 1 secondary, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();  // screen pixels, y upwards

    static int touchCount();
    static Touch GetTouch(int index);  // a default touch (and a log line) when out of range
    static const std::vector<Touch>& touches();

    // The device of the latest press (a key, a pad button or stick, a mouse button, a finger), kept
    // across frames so a prompt can name what the player is holding.
    static InputDevice lastDevice();

    static int screenWidth();
    static int screenHeight();

    // ---- bindings
    static void SetBinding(std::string_view name, InputBinding binding);
    static InputBinding GetBinding(std::string_view name);  // empty when unknown
    static void RestoreDefaultBindings();
    // A stick counts as pushed beyond PRESS_THRESHOLD and as released below RELEASE_THRESHOLD, so a
    // stick resting near one value does not flicker between pressed and released.
    static constexpr float STICK_PRESS_THRESHOLD = 0.5f;
    static constexpr float STICK_RELEASE_THRESHOLD = 0.35f;

    // ---- backend side, called while polling
    static void SetKey(KeyCode key, bool down);
    static void SetGamepadButton(GamepadButton button, bool down);
    static void SetGamepadAxis(GamepadAxis axis, float value);  // clamped to [-1, 1]
    // A gamepad was unplugged: what the pads held is let go (no event says so for a pad that is
    // gone, and a stick left leaning would walk the hero on), and GetGamepadRemoved answers true
    // for the next frame.
    static void RemoveGamepad();
    static void SetMouseButton(int button, bool down);
    static void SetMousePosition(Vector2 position);
    // A finger is down at position (call when it lands and whenever it moves).
    static void SetTouch(int fingerId, Vector2 position);
    // A finger left the screen; cancelled when the platform took the touch away (a call, a system gesture).
    static void EndTouch(int fingerId, bool cancelled = false);
    static void SetScreenSize(int width, int height);
    // Everything up: for a window that lost focus, so no key stays held while the player is elsewhere.
    static void ReleaseAll();

    // ---- engine side
    // Fixes this frame's view from what the backend reported. Called once per frame by the engine.
    static void BeginFrame();
    static void ResetForTests();
};

}  // namespace pobbin
