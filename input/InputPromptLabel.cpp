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
    // One sentence for the translators: "{0} to continue", the input's words in {0}.
    std::string sentence = rest;
    if (sentence.find("{0}") == std::string::npos) sentence.insert(0, "{0}");
    text->SetMessage(std::move(sentence), {InputPrompt::Confirm(device)});
}

}  // namespace pobbin
