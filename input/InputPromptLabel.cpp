#include "input/InputPromptLabel.hpp"

#include "input/InputPrompt.hpp"
#include "platform/ui/Text.hpp"

namespace pobbin {

void InputPromptLabel::OnEnable() { Refresh(true); }

void InputPromptLabel::Update() { Refresh(false); }

void InputPromptLabel::Refresh(bool always) {
    const InputDevice device = InputPrompt::Current();
    if (!text || (!always && device == shown_)) return;
    shown_ = device;
    text->text = InputPrompt::Confirm(device) + rest;
}

}  // namespace pobbin
