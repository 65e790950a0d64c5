/*
 * Lets the player remap the keyboard keys of the bindings and brings the choices back at start-up.
 * Rebind asks Refusal first, and only a key that passes is set on the live binding and then stored
 * as a preference. Apply puts the stored codes through the same two checks, Reserved and HeldBy,
 * since a preference can hold any number. The state lives in Input and Preferences; nothing is
 * cached here, so HeldBy and KeyOf see the bindings as they are at that moment.
 */
#include "input/KeyBindingSettings.hpp"

#include <algorithm>

#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/Preferences.hpp"
#include "platform/ui/Text.hpp"

namespace pobbin {

namespace {
// The binding other than `except` that answers to the key, or null.
const char* HeldBy(KeyCode key, std::string_view except) {
    for (const char* b : KeyBindingSettings::BINDINGS) {
        // Compared as text, because except is a string_view. Skipping the binding itself lets it
        // take again a key it already has.
        if (b == except) continue;
        const auto keys = Input::GetBinding(b).keys;
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) return b;
    }
    return nullptr;
}

// Keys the game reads itself (menus, debug overlay, full screen, undo, hint) never serve a binding.
bool Reserved(KeyCode key) {
    switch (key) {
        case KeyCode::Escape:
        case KeyCode::Return:
        case KeyCode::F3:
        case KeyCode::F11:
        case KeyCode::Z:
        case KeyCode::Backspace:
        case KeyCode::H: return true;
        default: return false;
    }
}

// None leaves the binding without keys.
void SetKeys(std::string_view binding, KeyCode key) {
    // Works on a copy with only its keys replaced, so whatever else the binding carries, such as
    // pad buttons, is written back unchanged.
    InputBinding b = Input::GetBinding(binding);
    b.keys.clear();
    if (key != KeyCode::None) b.keys.push_back(key);
    Input::SetBinding(binding, b);
}
}  // namespace

std::string KeyBindingSettings::PreferenceKey(std::string_view binding) { return "Key" + std::string(binding); }

std::string KeyBindingSettings::KeyName(KeyCode key) {
    const int k = static_cast<int>(key);
    // The letter is found by distance, so this needs the codes A to Z to be consecutive:
    // KeyCode::C lies 2 past A and gives 'C'.
    if (key >= KeyCode::A && key <= KeyCode::Z) return std::string(1, static_cast<char>('A' + (k - static_cast<int>(KeyCode::A))));
    if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9)
        return std::string(1, static_cast<char>('0' + (k - static_cast<int>(KeyCode::Alpha0))));
    if (key >= KeyCode::F1 && key <= KeyCode::F12) return "F" + std::to_string(k - static_cast<int>(KeyCode::F1) + 1);
    switch (key) {
        case KeyCode::UpArrow: return Translatable("Up arrow");
        case KeyCode::DownArrow: return Translatable("Down arrow");
        case KeyCode::LeftArrow: return Translatable("Left arrow");
        case KeyCode::RightArrow: return Translatable("Right arrow");
        case KeyCode::Space: return Translatable("Space");
        case KeyCode::Return: return Translatable("Return");
        case KeyCode::Escape: return Translatable("Escape");
        case KeyCode::Backspace: return Translatable("Backspace");
        case KeyCode::Tab: return Translatable("Tab");
        case KeyCode::Delete: return Translatable("Delete");
        case KeyCode::LeftShift: return Translatable("Left Shift");
        case KeyCode::RightShift: return Translatable("Right Shift");
        case KeyCode::LeftControl: return Translatable("Left Ctrl");
        case KeyCode::RightControl: return Translatable("Right Ctrl");
        case KeyCode::LeftAlt: return Translatable("Left Alt");
        case KeyCode::RightAlt: return Translatable("Right Alt");
        default: return "---";
    }
}

KeyCode KeyBindingSettings::KeyOf(std::string_view binding) {
    const auto keys = Input::GetBinding(binding).keys;
    return keys.empty() ? KeyCode::None : keys.front();
}

TextMessage KeyBindingSettings::Refusal(std::string_view binding, KeyCode key) {
    // Must come before the Reserved test, which also covers Escape and Return and would answer
    // with the more general sentence.
    if (key == KeyCode::Escape || key == KeyCode::Return) return TextMessage("{0} stays the menu's own key", {KeyName(key)});
    if (Reserved(key)) return TextMessage("{0} is taken by the game", {KeyName(key)});
    if (const char* other = HeldBy(key, binding)) return TextMessage("{0} is already {1}", {KeyName(key), other});
    return {};
}

std::string KeyBindingSettings::Rebind(std::string_view binding, KeyCode key) {
    if (TextMessage refused = Refusal(binding, key); !refused.sentence.empty()) return refused.Render(nullptr);
    SetKeys(binding, key);
    Preferences::SetInt(PreferenceKey(binding), static_cast<int>(key));
    return "";
}

void KeyBindingSettings::Apply() {
    // Remapped bindings first let go of their keys, so a key that one of them gave up is free for
    // another whatever their order.
    std::array<InputBinding, BINDINGS.size()> before;
    for (std::size_t i = 0; i < BINDINGS.size(); ++i) {
        before[i] = Input::GetBinding(BINDINGS[i]);
        if (Preferences::HasKey(PreferenceKey(BINDINGS[i]))) SetKeys(BINDINGS[i], KeyCode::None);
    }
    // With Up stored as Down's old key and Down as Up's, both are empty by now and both succeed.
    // When two bindings store the same key, the one earlier in BINDINGS gets it and the later one
    // finds it held.
    for (std::size_t i = 0; i < BINDINGS.size(); ++i) {
        const char* b = BINDINGS[i];
        const std::string pref = PreferenceKey(b);
        if (!Preferences::HasKey(pref)) continue;
        const int stored = Preferences::GetInt(pref);
        const auto key = static_cast<KeyCode>(stored);
        // The range is tested first, so only a code inside the enum's span reaches the two checks
        // after it; 0 and COUNT both fall outside.
        if (stored <= 0 || stored >= static_cast<int>(KeyCode::COUNT) || Reserved(key) || HeldBy(key, b)) {
            Log::Warning("input", std::string(Preferences::FILE_NAME) + ": \"" + pref + "\" is " + std::to_string(stored) +
                                      ", not a free key; the binding keeps its keys");
            Input::SetBinding(b, before[i]);
            continue;
        }
        SetKeys(b, key);
    }
}

void KeyBindingSettings::ResetToDefaults() {
    // Left in place, these would remap the bindings again at the next Apply.
    for (const char* b : BINDINGS) Preferences::DeleteKey(PreferenceKey(b));
    Input::RestoreDefaultBindings();
}

}  // namespace pobbin
