/*
 * Translates browser events into the engine's input state. Attach registers the free listener
 * functions with the WebInput as their user data; they convert positions with ToScreen and write
 * to Input or to the mouse finger. Gamepads have to be polled instead. SetSizes must follow the
 * canvas for positions to come out right, and losing focus, hiding the page or pausing releases
 * whatever is held.
 */
#include "backends/web/WebInput.hpp"

#include <emscripten/html5.h>

#include <cstring>
#include <string>

#include "platform/DevOverlay.hpp"
#include "platform/Input.hpp"

namespace pobbin {

namespace {

WebInput& Self(void* data) { return *static_cast<WebInput*>(data); }

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* data) {
    // Comes before the key lookup and the pause check, so a key the game does not use, or one
    // pressed while paused, still counts as the first gesture.
    Self(data).Gesture();
    KeyCode key = WebInput::KeyFor(e->code);
    if (key == KeyCode::None) return EM_FALSE;  // the browser keeps its own keys (reload, zoom, ...)
    // Releases are dropped here too; no key stays stuck, because SetPaused let go of everything
    // when the pause began.
    if (Self(data).paused()) return EM_TRUE;
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    if (down && key == KeyCode::F3 && !e->repeat) DevOverlay::Toggle();
    // Auto-repeat events are not passed on, so a held key goes down once, but they are still taken
    // from the page below.
    if (!e->repeat) Input::SetKey(key, down);
    // The game's keys stay on the page (arrows and space would scroll it); the browser keeps its
    // function keys (reload, full screen, its tools) and every shortcut with a modifier.
    const bool browsers = (key >= KeyCode::F1 && key <= KeyCode::F12 && key != KeyCode::F3) || e->ctrlKey || e->metaKey || e->altKey;
    return browsers ? EM_FALSE : EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    WebInput& input = Self(data);
    Vector2 p = input.ToScreen(static_cast<float>(e->targetX), static_cast<float>(e->targetY));
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        // Moves are followed even while paused and do not count as a gesture.
        input.mouse().Move(p);
        return EM_FALSE;
    }
    input.Gesture();
    if (input.paused()) return EM_TRUE;
    // The DOM numbers the buttons left 0, middle 1, right 2; the mouse finger gets left 0, right
    // 1, middle 2, and -1 for any other.
    input.mouse().Button(e->button == 0 ? 0 : e->button == 2 ? 1 : e->button == 1 ? 2 : -1, type == EMSCRIPTEN_EVENT_MOUSEDOWN, p);
    return EM_TRUE;
}

// Browser touch identifiers are small and reused; fold them clear of the mouse finger anyway.
int FingerId(long identifier) { return static_cast<int>(static_cast<unsigned long>(identifier) % WebInput::MOUSE_FINGER_ID); }

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* data) {
    WebInput& input = Self(data);
    // The gesture is counted when a finger lifts, not when it lands: browsers grant sound on the
    // end of a touch, since its start may yet become a scroll.
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) input.Gesture();
    if (input.paused()) return EM_TRUE;  // still taken from the page: no scrolling meanwhile
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The event also lists fingers that are merely resting on the screen; only those that
        // caused it are handled.
        if (!t.isChanged) continue;
        const int id = FingerId(t.identifier);
        if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL)
            Input::EndTouch(id, type == EMSCRIPTEN_EVENT_TOUCHCANCEL);
        else
            Input::SetTouch(id, input.ToScreen(static_cast<float>(t.targetX), static_cast<float>(t.targetY)));
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) input.CountTouchBegun();
    }
    // Taken from the page: no scrolling, no zoom, no mouse events made up from the touch.
    return EM_TRUE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* data) {
    Self(data).Blur();
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
    // Only hiding releases the input; coming back into view needs nothing, as the keys are pressed
    // afresh.
    if (e->hidden) Self(data).Blur();
    return EM_FALSE;
}

}  // namespace

KeyCode WebInput::KeyFor(std::string_view code) {
    // Letters and digits are found by offset, which needs KeyCode to keep A to Z and Alpha0 to
    // Alpha9 consecutive: "KeyD" is A + 3.
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (code[3] - 'A'));
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (code[5] - '0'));
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
        int n = 0;
        // A character that is no digit drives n far below zero, and a following digit cannot bring
        // it back: "F12" gives 1, then 12, while "Fx1" gives -100, then -999, and fails the range
        // check.
        for (char c : code.substr(1)) n = c >= '0' && c <= '9' ? n * 10 + (c - '0') : -100;
        if (n >= 1 && n <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
    }
    struct Named {
        std::string_view code;
        KeyCode key;
    };
    static constexpr Named NAMED[] = {
        {"ArrowUp", KeyCode::UpArrow},         {"ArrowDown", KeyCode::DownArrow},       {"ArrowLeft", KeyCode::LeftArrow},
        {"ArrowRight", KeyCode::RightArrow},   {"Space", KeyCode::Space},               {"Enter", KeyCode::Return},
        {"NumpadEnter", KeyCode::Return},      {"Escape", KeyCode::Escape},             {"Backspace", KeyCode::Backspace},
        {"Tab", KeyCode::Tab},                 {"Delete", KeyCode::Delete},             {"ShiftLeft", KeyCode::LeftShift},
        {"ShiftRight", KeyCode::RightShift},   {"ControlLeft", KeyCode::LeftControl},   {"ControlRight", KeyCode::RightControl},
        {"AltLeft", KeyCode::LeftAlt},         {"AltRight", KeyCode::RightAlt},         {"BrowserBack", KeyCode::Escape},
    };
    for (const Named& n : NAMED)
        if (n.code == code) return n.key;
    return KeyCode::None;
}

bool WebInput::ButtonFor(int index, GamepadButton& out) {
    // The standard mapping: face buttons, shoulders, triggers, back/start, sticks, pad, guide.
    static constexpr int UNUSED = -1;
    // Indexed by the browser's button number. Entries 6 and 7 are the triggers, left unused here
    // because PollGamepads reads them as analog axes.
    static constexpr int MAP[] = {
        static_cast<int>(GamepadButton::South),      static_cast<int>(GamepadButton::East),
        static_cast<int>(GamepadButton::West),       static_cast<int>(GamepadButton::North),
        static_cast<int>(GamepadButton::LeftShoulder), static_cast<int>(GamepadButton::RightShoulder),
        UNUSED,                                      UNUSED,
        static_cast<int>(GamepadButton::Back),       static_cast<int>(GamepadButton::Start),
        static_cast<int>(GamepadButton::LeftStick),  static_cast<int>(GamepadButton::RightStick),
        static_cast<int>(GamepadButton::DPadUp),     static_cast<int>(GamepadButton::DPadDown),
        static_cast<int>(GamepadButton::DPadLeft),   static_cast<int>(GamepadButton::DPadRight),
        static_cast<int>(GamepadButton::Guide),
    };
    // Pads may report more buttons than the table holds, so the index is checked first; out is
    // untouched when this returns false.
    if (index < 0 || index >= static_cast<int>(std::size(MAP)) || MAP[index] == UNUSED) return false;
    out = static_cast<GamepadButton>(MAP[index]);
    return true;
}

// The listeners keep this pointer, so the WebInput must stay alive at the same address for as long
// as they are registered.
void WebInput::Attach(const char* canvas, bool mouseIsFinger) {
    mouse_ = MouseFinger(mouseIsFinger);
    // Keys on the window, so they reach the game whatever has the focus on the page.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, OnMouse);
    // Release and movement are heard on the window, so a drag that leaves the canvas is still
    // followed and ended.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnBlur);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
}

void WebInput::SetSizes(Vector2 cssSize, Vector2 drawableSize) {
    // Empty sizes are ignored and the last good ones kept, so ToScreen never divides by zero.
    if (cssSize.x > 0 && cssSize.y > 0) css_ = cssSize;
    if (drawableSize.x > 0 && drawableSize.y > 0) drawable_ = drawableSize;
    Input::SetScreenSize(static_cast<int>(drawable_.x), static_cast<int>(drawable_.y));
}

// Scales CSS pixels to drawable ones and flips y. On a 390 x 844 canvas drawn at 780 x 1688, the
// point (100, 200) becomes (200, 1288).
Vector2 WebInput::ToScreen(float x, float y) const {
    const float sx = drawable_.x / css_.x, sy = drawable_.y / css_.y;
    return {x * sx, drawable_.y - y * sy};
}

void WebInput::SetPaused(bool paused) {
    // Releases only on the change into pause; setting it again does nothing more.
    if (paused && !paused_) Blur();
    paused_ = paused;
}

void WebInput::Blur() {
    Input::ReleaseAll();
    mouse_.Lift();
}

void WebInput::Gesture() {
    if (!onFirstGesture_) return;
    // Moved out and cleared before it runs, so a gesture arriving from within the callback cannot
    // start it a second time.
    auto once = std::move(onFirstGesture_);
    onFirstGesture_ = nullptr;
    once();
}

void WebInput::PollGamepads() {
    // The sample must be taken first: the status calls below read from that snapshot.
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    const int pads = emscripten_get_num_gamepads();
    for (int i = 0; i < pads; ++i) {
        EmscriptenGamepadEvent pad;
        if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected) continue;
        // Other mappings number their buttons and axes differently, so ButtonFor's table would not
        // fit them.
        if (std::strcmp(pad.mapping, "standard") != 0) continue;
        for (int b = 0; b < pad.numButtons; ++b) {
            GamepadButton button;
            if (ButtonFor(b, button)) Input::SetGamepadButton(button, pad.digitalButton[b]);
        }
        // The browser reports stick y downwards; the input model has y up.
        if (pad.numAxes >= 2) {
            Input::SetGamepadAxis(GamepadAxis::LeftX, static_cast<float>(pad.axis[0]));
            Input::SetGamepadAxis(GamepadAxis::LeftY, static_cast<float>(-pad.axis[1]));
        }
        if (pad.numAxes >= 4) {
            Input::SetGamepadAxis(GamepadAxis::RightX, static_cast<float>(pad.axis[2]));
            Input::SetGamepadAxis(GamepadAxis::RightY, static_cast<float>(-pad.axis[3]));
        }
        // Index 7 must exist before both triggers are read, hence more than 7 buttons.
        if (pad.numButtons > 7) {
            Input::SetGamepadAxis(GamepadAxis::LeftTrigger, static_cast<float>(pad.analogButton[6]));
            Input::SetGamepadAxis(GamepadAxis::RightTrigger, static_cast<float>(pad.analogButton[7]));
        }
        break;  // the first standard pad plays
    }
}

}  // namespace pobbin
