/*
 * Turns SDL events into updates of the static Input state, sending mouse events through a
 * MouseFinger on the way. Handle is the entry point: keys, buttons and axes pass through the
 * lookup functions, and what has no counterpart there is dropped. Mouse and touch positions are
 * both brought to drawable pixels with y up, which depends on the sizes last given to SetSizes;
 * until that is called, window and drawable both count as 1280 by 720.
 */
#include "backends/sdl/InputTranslator.hpp"

#include <SDL.h>

#include "platform/Input.hpp"

namespace pobbin {

namespace {
struct KeyPair {
    int sdl;
    KeyCode key;
};
// The keys outside the letter, digit and function-key ranges. A key with several SDL keys lists its
// primary one first: that is the one SdlKeyFor gives back.
constexpr KeyPair KEYS[] = {
    {SDLK_UP, KeyCode::UpArrow},
    {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_LEFT, KeyCode::LeftArrow},
    {SDLK_RIGHT, KeyCode::RightArrow},
    {SDLK_SPACE, KeyCode::Space},
    {SDLK_RETURN, KeyCode::Return},
    {SDLK_KP_ENTER, KeyCode::Return},
    {SDLK_ESCAPE, KeyCode::Escape},
    {SDLK_AC_BACK, KeyCode::Escape},  // phones send their back button as AC Back; the game reads it as Escape
    {SDLK_BACKSPACE, KeyCode::Backspace},
    {SDLK_TAB, KeyCode::Tab},
    {SDLK_DELETE, KeyCode::Delete},
    {SDLK_LSHIFT, KeyCode::LeftShift},
    {SDLK_RSHIFT, KeyCode::RightShift},
    {SDLK_LCTRL, KeyCode::LeftControl},
    {SDLK_RCTRL, KeyCode::RightControl},
    {SDLK_LALT, KeyCode::LeftAlt},
    {SDLK_RALT, KeyCode::RightAlt},
};
}  // namespace

// The three ranges are mapped by offset, so SDLK_c, two past SDLK_a, becomes KeyCode::A plus 2.
// This holds only while KeyCode keeps its letters, digits and function keys consecutive and in
// SDL's order. Everything else is looked up in KEYS.
KeyCode InputTranslator::KeyFor(int k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    for (const KeyPair& p : KEYS)
        if (p.sdl == k) return p.key;
    return KeyCode::None;
}

// Reverses the offsets of KeyFor, then takes the first match in KEYS, so Return gives SDLK_RETURN
// and not the keypad's Enter.
int InputTranslator::SdlKeyFor(KeyCode key) {
    const int k = static_cast<int>(key);
    if (key >= KeyCode::A && key <= KeyCode::Z) return SDLK_a + (k - static_cast<int>(KeyCode::A));
    if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9) return SDLK_0 + (k - static_cast<int>(KeyCode::Alpha0));
    if (key >= KeyCode::F1 && key <= KeyCode::F12) return SDLK_F1 + (k - static_cast<int>(KeyCode::F1));
    for (const KeyPair& p : KEYS)
        if (p.key == key) return p.sdl;
    return 0;
}

// On false, out is left unwritten, so a caller must test the result before reading it. AxisFor
// works the same way.
bool InputTranslator::ButtonFor(int b, GamepadButton& out) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: out = GamepadButton::South; return true;
        case SDL_CONTROLLER_BUTTON_B: out = GamepadButton::East; return true;
        case SDL_CONTROLLER_BUTTON_X: out = GamepadButton::West; return true;
        case SDL_CONTROLLER_BUTTON_Y: out = GamepadButton::North; return true;
        case SDL_CONTROLLER_BUTTON_BACK: out = GamepadButton::Back; return true;
        case SDL_CONTROLLER_BUTTON_GUIDE: out = GamepadButton::Guide; return true;
        case SDL_CONTROLLER_BUTTON_START: out = GamepadButton::Start; return true;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: out = GamepadButton::LeftStick; return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: out = GamepadButton::RightStick; return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = GamepadButton::LeftShoulder; return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = GamepadButton::RightShoulder; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: out = GamepadButton::DPadUp; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = GamepadButton::DPadDown; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = GamepadButton::DPadLeft; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = GamepadButton::DPadRight; return true;
        default: return false;
    }
}

bool InputTranslator::AxisFor(int a, GamepadAxis& out) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX: out = GamepadAxis::LeftX; return true;
        case SDL_CONTROLLER_AXIS_LEFTY: out = GamepadAxis::LeftY; return true;
        case SDL_CONTROLLER_AXIS_RIGHTX: out = GamepadAxis::RightX; return true;
        case SDL_CONTROLLER_AXIS_RIGHTY: out = GamepadAxis::RightY; return true;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: out = GamepadAxis::LeftTrigger; return true;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: out = GamepadAxis::RightTrigger; return true;
        default: return false;
    }
}

// A size with a zero or negative side is ignored and the previous one stays, which also keeps
// ToScreen from dividing by zero. Input is told the drawable size that is in force, not
// necessarily the one passed in.
void InputTranslator::SetSizes(Vector2 windowSize, Vector2 drawableSize) {
    if (windowSize.x > 0 && windowSize.y > 0) window_ = windowSize;
    if (drawableSize.x > 0 && drawableSize.y > 0) drawable_ = drawableSize;
    Input::SetScreenSize(static_cast<int>(drawable_.x), static_cast<int>(drawable_.y));
}

// With a 1280x720 window on a 2560x1440 drawable both scales are 2, so the window point (100, 50)
// becomes (200, 1340): y is scaled first and then measured from the bottom.
Vector2 InputTranslator::ToScreen(float x, float y) const {
    float sx = drawable_.x / window_.x, sy = drawable_.y / window_.y;
    return {x * sx, drawable_.y - y * sy};
}

int InputTranslator::FoldFingerId(std::int64_t id) {
    // SDL finger ids are 64-bit; keep them apart from the mouse finger.
    return static_cast<int>(static_cast<std::uint64_t>(id) % static_cast<std::uint64_t>(MOUSE_FINGER_ID));
}

void InputTranslator::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (KeyCode k = KeyFor(e.key.keysym.sym); k != KeyCode::None) Input::SetKey(k, e.type == SDL_KEYDOWN);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            GamepadButton b;
            if (ButtonFor(e.cbutton.button, b)) Input::SetGamepadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: Input::RemoveGamepad(); break;
        case SDL_CONTROLLERAXISMOTION: {
            GamepadAxis a;
            if (!AxisFor(e.caxis.axis, a)) break;
            // Full deflection, 32767, becomes 1 and 16384 about 0.5. SDL reports triggers from 0
            // upwards, so they stay between 0 and 1.
            float v = static_cast<float>(e.caxis.value) / 32767.0f;
            // SDL reports stick y downwards; the input model has y up.
            if (a == GamepadAxis::LeftY || a == GamepadAxis::RightY) v = -v;
            Input::SetGamepadAxis(a, v);
            break;
        }
        case SDL_MOUSEMOTION: {
            // SDL also makes mouse events out of touches and marks them with this id. The finger
            // events below already deliver those touches, so taking both would count one touch
            // twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            mouse_.Move(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Extra buttons, such as those on the side of a mouse, become -1, for which
            // MouseFinger only moves the pointer.
            int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            mouse_.Button(button, down, ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
            // SDL gives finger positions as fractions of the window, so they are multiplied by the
            // drawable size directly instead of going through ToScreen. On a 720 pixel high
            // drawable, y 0.25 from the top becomes 540 from the bottom.
            Input::SetTouch(FoldFingerId(e.tfinger.fingerId), {e.tfinger.x * drawable_.x, (1 - e.tfinger.y) * drawable_.y});
            break;
        case SDL_FINGERUP: Input::EndTouch(FoldFingerId(e.tfinger.fingerId)); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Releases that happen while another window has the focus may not arrive here, so
                // whatever is held is let go now. The mouse finger keeps a flag of its own, which
                // has to be cleared along with it.
                Input::ReleaseAll();
                mouse_.Lift();
            }
            break;
        default: break;
    }
}

}  // namespace pobbin
