#pragma once
#include <string>
#include <vector>

#include "platform/Vector2.hpp"

union SDL_Event;

namespace pobbin {

// Turns SDL events into the game's input vocabulary: the bindings "Left", "Right", "Down", "Up",
// "Jump", "Start", the mouse and touches (with --mobile the mouse is a finger too).
// It keeps this frame's picture of the input; the engine's input model reads it once that model
// exists (it is being written alongside this backend).
class InputTranslator {
public:
    struct Touch {
        long id;
        Vector2 position;  // window points, y down
        enum class Phase { Began, Moved, Stationary, Ended } phase;
    };

    explicit InputTranslator(bool mouseIsFinger = false) : mouseIsFinger_(mouseIsFinger) {}

    // The binding a key (SDL keycode) drives, or "" for keys the game does not use.
    static std::string BindingForKey(int keycode);
    // The binding a game-controller button (SDL_GameControllerButton) drives, or "".
    static std::string BindingForControllerButton(int button);

    void BeginFrame();
    void Handle(const SDL_Event& event, float windowWidth, float windowHeight);

    bool IsHeld(const std::string& binding) const;
    bool WasPressed(const std::string& binding) const;
    const std::vector<Touch>& touches() const { return touches_; }
    Vector2 mousePosition() const { return mouse_; }
    bool mouseHeld() const { return mouseHeld_; }

private:
    void Press(const std::string& binding, bool down);
    void SetTouch(long id, Vector2 position, Touch::Phase phase);

    bool mouseIsFinger_;
    std::vector<std::string> held_;
    std::vector<std::string> pressed_;
    std::vector<Touch> touches_;
    Vector2 mouse_;
    bool mouseHeld_ = false;
};

}  // namespace pobbin
