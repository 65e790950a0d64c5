/*
 * Rebinds keys from a list of labelled rows. Listen remembers the chosen row, Update polls the
 * keys from the next frame on and passes the first one pressed to KeyBindingSettings, and Refresh
 * rewrites the labels from those settings. listening_ holds the waiting row, or -1 for none, and
 * has to be set before Refresh, which uses it to decide which row shows a question mark.
 */
#include "menus/KeyRemapper.hpp"

#include "platform/Input.hpp"
#include "platform/Time.hpp"
#include "platform/ui/Text.hpp"

namespace pobbin {

void KeyRemapper::OnEnable() {
    listening_ = -1;
    Refresh();
    Say("");
}

void KeyRemapper::Refresh() {
    for (std::size_t i = 0; i < keyLabels.size(); ++i)
        if (keyLabels[i])
            keyLabels[i]->text = std::string(KeyBindingSettings::BINDINGS[i]) + ": " +
                                 (static_cast<int>(i) == listening_ ? "?" : KeyBindingSettings::KeyName(KeyBindingSettings::KeyOf(KeyBindingSettings::BINDINGS[i])));
}

void KeyRemapper::Say(const std::string& text) {
    if (messageDisplay) messageDisplay->text = text;
}

void KeyRemapper::Listen(int index) {
    if (index < 0 || index >= static_cast<int>(keyLabels.size())) return;
    listening_ = index;
    listenFrom_ = Time::frameCount + 1;  // the press that chose the row is not the new key
    Refresh();
    Say(std::string("Press the new key for ") + KeyBindingSettings::BINDINGS[static_cast<std::size_t>(index)] +
        " (Escape keeps it)");
}

void KeyRemapper::Cancel() {
    listening_ = -1;
    handledFrame_ = Time::frameCount;
    Refresh();
    Say("");
}

void KeyRemapper::ResetToDefaults() {
    KeyBindingSettings::ResetToDefaults();
    listening_ = -1;
    Refresh();
    Say("The keys are back to their defaults.");
}

// Update or Cancel may end the wait before another component asks about the back key in the same
// frame, so the frame number keeps the answer true until that frame is over.
bool KeyRemapper::TakesBackKey() const { return listening_ >= 0 || handledFrame_ == Time::frameCount; }

void KeyRemapper::Update() {
    if (listening_ < 0 || Time::frameCount < listenFrom_) return;
    // The scan skips code 0, and when several keys go down in one frame the lowest code wins.
    for (int k = 1; k < static_cast<int>(KeyCode::COUNT); ++k) {
        const auto key = static_cast<KeyCode>(k);
        if (!Input::GetKeyDown(key)) continue;
        if (key == KeyCode::Escape) {
            Cancel();
            return;
        }
        const char* binding = KeyBindingSettings::BINDINGS[static_cast<std::size_t>(listening_)];
        // An empty result means the key was bound, other text is the reason shown to the player.
        // Waiting ends either way, so after a refusal the row has to be chosen again.
        const std::string refused = KeyBindingSettings::Rebind(binding, key);
        listening_ = -1;
        handledFrame_ = Time::frameCount;
        Refresh();
        Say(refused.empty() ? std::string(binding) + " is now " + KeyBindingSettings::KeyName(key) : refused);
        return;
    }
}

}  // namespace pobbin
