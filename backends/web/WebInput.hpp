#pragma once
#include <functional>
#include <string_view>

#include "backends/sdl/MouseFinger.hpp"
#include "platform/Gamepad.hpp"
#include "platform/KeyCode.hpp"
#include "platform/Vector2.hpp"

namespace pobbin {

// Feeds the browser's keyboard, mouse, touch and gamepad events into the engine's input model.
// Positions become drawable pixels with y upwards. In phone mode the mouse is also a finger, so
// swipes and taps can be tried on a desktop browser. Keys and touches the game reads are taken
// from the page, so playing never scrolls or zooms it.
class WebInput {
public:
    static constexpr int MOUSE_FINGER_ID = MouseFinger::FINGER_ID;  // never a browser touch identifier after folding

    // The DOM's KeyboardEvent.code ("ArrowUp", "KeyW", "Space"); KeyCode::None when unused.
    static KeyCode KeyFor(std::string_view code);
    // The standard gamepad mapping's button index; false when unused.
    static bool ButtonFor(int index, GamepadButton& out);

    // Listens on the canvas (a CSS selector) and the window. Call once.
    void Attach(const char* canvasSelector, bool mouseIsFinger);
    // CSS pixels of the canvas and drawable pixels (they differ by the device pixel ratio).
    void SetSizes(Vector2 cssSize, Vector2 drawableSize);
    // Reads the gamepads; the browser offers no events for their buttons.
    void PollGamepads();

    // Called from the listeners; public so the listeners stay free functions.
    Vector2 ToScreen(float cssX, float cssY) const;
    MouseFinger& mouse() { return mouse_; }
    void Blur();
    // While paused (the page shows no game), every key, click and touch is dropped; pausing lets
    // go of what is held, as leaving the page does.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    // Runs once, at the first key, click or touch: browsers start sound only from one.
    void SetFirstGesture(std::function<void()> onGesture) { onFirstGesture_ = std::move(onGesture); }
    void Gesture();
    // Fingers put down on the canvas since the page opened (the page's test hook reports it).
    long touchesBegun() const { return touchesBegun_; }
    void CountTouchBegun() { ++touchesBegun_; }

private:
    long touchesBegun_ = 0;
    bool paused_ = false;
    MouseFinger mouse_;
    std::function<void()> onFirstGesture_;
    Vector2 css_{1280, 720};
    Vector2 drawable_{1280, 720};
};

}  // namespace pobbin
