#include "backends/sdl/InputTranslator.hpp"

#include <SDL.h>

#include <algorithm>

namespace pobbin {

namespace {
constexpr long MOUSE_FINGER_ID = -1;
}

std::string InputTranslator::BindingForKey(int keycode) {
    switch (keycode) {
        case SDLK_LEFT: case SDLK_a: return "Left";
        case SDLK_RIGHT: case SDLK_d: return "Right";
        case SDLK_UP: case SDLK_w: return "Up";
        case SDLK_DOWN: case SDLK_s: return "Down";
        case SDLK_SPACE: return "Jump";
        case SDLK_RETURN: case SDLK_KP_ENTER: case SDLK_ESCAPE: case SDLK_AC_BACK: return "Start";
        default: return "";
    }
}

std::string InputTranslator::BindingForControllerButton(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "Left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "Right";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "Up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "Down";
        case SDL_CONTROLLER_BUTTON_A: return "Jump";
        case SDL_CONTROLLER_BUTTON_START: return "Start";
        default: return "";
    }
}

void InputTranslator::BeginFrame() {
    pressed_.clear();
    // Ended touches are reported for one frame; the others stand still until they move.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(), [](const Touch& t) { return t.phase == Touch::Phase::Ended; }),
                   touches_.end());
    for (Touch& t : touches_) t.phase = Touch::Phase::Stationary;
}

void InputTranslator::Press(const std::string& binding, bool down) {
    if (binding.empty()) return;
    auto it = std::find(held_.begin(), held_.end(), binding);
    if (down && it == held_.end()) {
        held_.push_back(binding);
        pressed_.push_back(binding);
    } else if (!down && it != held_.end()) {
        held_.erase(it);
    }
}

void InputTranslator::SetTouch(long id, Vector2 position, Touch::Phase phase) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == id; });
    if (it == touches_.end()) {
        if (phase != Touch::Phase::Began) return;
        touches_.push_back({id, position, phase});
        return;
    }
    it->position = position;
    // A touch that began this frame keeps Began even if it also moved.
    if (!(it->phase == Touch::Phase::Began && phase == Touch::Phase::Moved)) it->phase = phase;
}

void InputTranslator::Handle(const SDL_Event& e, float windowWidth, float windowHeight) {
    switch (e.type) {
        case SDL_KEYDOWN:
            if (!e.key.repeat) Press(BindingForKey(e.key.keysym.sym), true);
            break;
        case SDL_KEYUP: Press(BindingForKey(e.key.keysym.sym), false); break;
        case SDL_CONTROLLERBUTTONDOWN: Press(BindingForControllerButton(e.cbutton.button), true); break;
        case SDL_CONTROLLERBUTTONUP: Press(BindingForControllerButton(e.cbutton.button), false); break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            mouse_ = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
            if (mouseIsFinger_ && mouseHeld_) SetTouch(MOUSE_FINGER_ID, mouse_, Touch::Phase::Moved);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            mouse_ = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            mouseHeld_ = down;
            if (mouseIsFinger_) SetTouch(MOUSE_FINGER_ID, mouse_, down ? Touch::Phase::Began : Touch::Phase::Ended);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Vector2 p{e.tfinger.x * windowWidth, e.tfinger.y * windowHeight};
            Touch::Phase phase = e.type == SDL_FINGERDOWN ? Touch::Phase::Began
                                 : e.type == SDL_FINGERUP ? Touch::Phase::Ended
                                                          : Touch::Phase::Moved;
            SetTouch(static_cast<long>(e.tfinger.fingerId), p, phase);
            break;
        }
        default: break;
    }
}

bool InputTranslator::IsHeld(const std::string& binding) const {
    return std::find(held_.begin(), held_.end(), binding) != held_.end();
}

bool InputTranslator::WasPressed(const std::string& binding) const {
    return std::find(pressed_.begin(), pressed_.end(), binding) != pressed_.end();
}

}  // namespace pobbin
