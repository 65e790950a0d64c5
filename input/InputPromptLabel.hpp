#pragma once
#include <string>

#include "platform/Component.hpp"
#include "platform/InputDevice.hpp"

namespace pobbin {

class Text;

// A prompt that names the input in use and follows the player when they switch: its text is the
// main action's words (InputPrompt::Confirm) followed by `rest`, e.g. "Tap" + " to continue", or put
// where `rest` has "{0}" ("{0} to continue"), which is how a translation can place them.
class InputPromptLabel : public Component {
public:
    // Authored.
    Text* text = nullptr;
    std::string rest;

    void OnEnable() override;
    void Update() override;

private:
    void Refresh(bool always);
    InputDevice shown_ = InputDevice::None;
};

}  // namespace pobbin
