#pragma once
#include <array>
#include <string>
#include <string_view>

#include "platform/KeyCode.hpp"
#include "platform/ui/TextMessage.hpp"

namespace pobbin {

// The player's own keys for the six bindings, kept as preferences ("KeyUp" ... "KeyStart", a key
// code each). A remapped binding answers to its one chosen key; the pad keeps its buttons.
struct KeyBindingSettings {
    // Also the bindings' names on screen (translated there; the kept preference keys stay English).
    static constexpr std::array<const char*, 6> BINDINGS = {Translatable("Up"),    Translatable("Down"), Translatable("Left"),
                                                            Translatable("Right"), Translatable("Jump"), Translatable("Start")};

    static std::string PreferenceKey(std::string_view binding);
    // At start-up: every stored key replaces the keyboard keys of its binding. A stored value that
    // is no key, or that another binding already holds, is left out (and logged).
    static void Apply();
    // The first keyboard key of the binding, or None.
    static KeyCode KeyOf(std::string_view binding);
    // Binds the key; empty when done, otherwise why it was refused (nothing changes then).
    static std::string Rebind(std::string_view binding, KeyCode key);
    // Why the key may not take the binding, as a sentence for the screen; empty when it may.
    static TextMessage Refusal(std::string_view binding, KeyCode key);
    static void ResetToDefaults();
    static std::string KeyName(KeyCode key);
};

}  // namespace pobbin
