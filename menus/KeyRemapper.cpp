/*
 * Runs the key rows as a small state machine around listening_, which holds the index of the row
 * that waits for a key, or -1 when none does. Listen starts the wait, Update polls the keys from
 * the next frame on and ends it, and Cancel, ResetToDefaults or enabling the page again drops it.
 * The bindings themselves live in KeyBindingSettings; this code redraws the labels from there
 * after each change and puts the outcome on the message line.
 */
#include "menus/KeyRemapper.hpp"

#include "platform/Input.hpp"
#include "platform/Time.hpp"
#include "platform/ui/Text.hpp"

namespace pobbin {

void KeyRemapper::OnEnable() {
    listening_ = -1;
    Refresh();
    Say(TextMessage());
}

void KeyRemapper::Refresh() {
    for (std::size_t i = 0; i < keyLabels.size(); ++i)
        if (keyLabels[i])
            keyLabels[i]->SetMessage(Translatable("{0}: {1}"),
                                     {KeyBindingSettings::BINDINGS[i],
                                      static_cast<int>(i) == listening_ ? "?" : KeyBindingSettings::KeyName(KeyBindingSettings::KeyOf(KeyBindingSettings::BINDINGS[i]))});
}

void KeyRemapper::Say(const TextMessage& message) {
    if (messageDisplay) messageDisplay->SetMessage(message);
}

void KeyRemapper::Listen(int index) {
    if (index < 0 || index >= static_cast<int>(keyLabels.size())) return;
    listening_ = index;
    listenFrom_ = Time::frameCount + 1;  // the press that chose the row is not the new key
    Refresh();
    Say(TextMessage("Press the new key for {0} (Escape keeps it)", {KeyBindingSettings::BINDINGS[static_cast<std::size_t>(index)]}));
}

void KeyRemapper::Cancel() {
    listening_ = -1;
    handledFrame_ = Time::frameCount;
    Refresh();
    Say(TextMessage());
}

void KeyRemapper::ResetToDefaults() {
    KeyBindingSettings::ResetToDefaults();
    listening_ = -1;
    Refresh();
    Say(Translatable("The keys are back to their defaults."));
}

// The frame test covers the press that has just ended the wait: another component reading the same
// Escape later in that frame would otherwise take it as a step back.
bool KeyRemapper::TakesBackKey() const { return listening_ >= 0 || handledFrame_ == Time::frameCount; }

void KeyRemapper::Update() {
    if (listening_ < 0 || Time::frameCount < listenFrom_) return;
    // Starts at 1, so the key with value 0 can't be bound; of two keys pressed in one frame the
    // lower value wins.
    for (int k = 1; k < static_cast<int>(KeyCode::COUNT); ++k) {
        const auto key = static_cast<KeyCode>(k);
        if (!Input::GetKeyDown(key)) continue;
        if (key == KeyCode::Escape) {
            Cancel();
            return;
        }
        const char* binding = KeyBindingSettings::BINDINGS[static_cast<std::size_t>(listening_)];
        // An empty sentence means the key is accepted. A refusal ends the wait too, leaving the
        // old binding in place, so the player must choose the row again.
        TextMessage refused = KeyBindingSettings::Refusal(binding, key);
        if (refused.sentence.empty()) KeyBindingSettings::Rebind(binding, key);
        listening_ = -1;
        handledFrame_ = Time::frameCount;
        Refresh();
        Say(refused.sentence.empty() ? TextMessage("{0} is now {1}", {binding, KeyBindingSettings::KeyName(key)}) : std::move(refused));
        return;
    }
}

}  // namespace pobbin
