#pragma once

#include "input/ScreenControlType.hpp"
#include "platform/Component.hpp"

namespace pobbin {

class GameEvent;
class Text;

// The control type option: shows the stored choice and cycles it, buttons, tilted buttons, swipes.
class ControlTypeManager : public Component {
public:
    // Authored.
    Text* buttonDisplay = nullptr;
    GameEvent* onInputChange = nullptr;

    void Start() override;
    void UpdateControlDisplay();
    void ToggleControlType();
    void SetButtonsInput(bool tilted);
    void SetSwipeInput();

    static const char* DisplayName(ScreenControlType type);
    // The stored choice. A desktop stage puts None in force for its run (the keyboard steers), so
    // the option reads the preference, which that never touches.
    static ScreenControlType StoredChoice();

private:
    void Changed();
};

}  // namespace pobbin
