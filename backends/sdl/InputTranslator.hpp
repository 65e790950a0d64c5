#pragma once
#include <cstdint>

#include "backends/sdl/MouseFinger.hpp"
#include "platform/Gamepad.hpp"
#include "platform/KeyCode.hpp"
#include "platform/Vector2.hpp"

union SDL_Event;

namespace pobbin {

// Feeds SDL's keyboard, gamepad, mouse and touch events into the engine's input model during
// PollInput. Positions become drawable pixels with y upwards. With --mobile the left mouse button
// is also a finger, so swipes and taps can be tried on a desktop.
class InputTranslator {
public:
    static constexpr int MOUSE_FINGER_ID = MouseFinger::FINGER_ID;  // never an SDL finger id after folding

    explicit InputTranslator(bool mouseIsFinger = false) : mouse_(mouseIsFinger) {}

    static KeyCode KeyFor(int sdlKeycode);                             // KeyCode::None when unused
    static int SdlKeyFor(KeyCode key);                                  // the other way; 0 when unused
    static bool ButtonFor(int sdlControllerButton, GamepadButton& out);  // false when unused
    static bool AxisFor(int sdlControllerAxis, GamepadAxis& out);

    // windowSize in window points, drawableSize in pixels (they differ on high-density screens).
    void SetSizes(Vector2 windowSize, Vector2 drawableSize);
    void Handle(const SDL_Event& event);

private:
    Vector2 ToScreen(float windowX, float windowY) const;
    static int FoldFingerId(std::int64_t id);

    MouseFinger mouse_;
    Vector2 window_{1280, 720};
    Vector2 drawable_{1280, 720};
};

}  // namespace pobbin
