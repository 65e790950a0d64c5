/*
 * Holds one control type for the whole process, filled from the preferences on the first query and
 * replaced by either setter. SetControlType also writes the choice back, whereas SetPlayerControls
 * puts it in force for the session and matches the player's readers and the HUD layout to it. Once
 * a value is held, ControlType answers from memory, and the preferences are read again only after
 * a reset.
 */
#include "input/PlayerControlOptions.hpp"

#include <optional>

#include "input/GestureInputReader.hpp"
#include "input/IScreenInputsDisplay.hpp"
#include "input/ScreenInputReader.hpp"
#include "platform/Log.hpp"
#include "platform/Preferences.hpp"
#include "platform/SceneObject.hpp"

namespace pobbin {

namespace {
std::optional<ScreenControlType>& Current() {
    static std::optional<ScreenControlType> type;
    return type;
}

// A hand-edited preference file may hold any number; an unknown one falls back to the default.
ScreenControlType Stored() {
    int value = Preferences::GetInt(PlayerControlOptions::ControlTypeTag,
                                    static_cast<int>(ScreenControlType::OnScreenTilted));
    // Both ends are checked before the cast, so 0 to 3 pass, while -1 or 4 gives the tilted
    // buttons. The check relies on None being the highest enumerator.
    if (value < 0 || value > static_cast<int>(ScreenControlType::None)) {
        Log::Warning("input", std::string(Preferences::FILE_NAME) + ": \"" + PlayerControlOptions::ControlTypeTag +
                                  "\" holds " + std::to_string(value) + ", which is no control type; using the tilted buttons");
        return ScreenControlType::OnScreenTilted;
    }
    return static_cast<ScreenControlType>(value);
}
}  // namespace

ScreenControlType PlayerControlOptions::ControlType() {
    if (!Current()) Current() = Stored();
    return *Current();
}

void PlayerControlOptions::SetControlType(ScreenControlType controlType) {
    Current() = controlType;
    Preferences::SetInt(ControlTypeTag, static_cast<int>(controlType));
}

void PlayerControlOptions::SetPlayerControls(ScreenControlType controlType, SceneObject& player,
                                             IScreenInputsDisplay& hudManager) {
    Current() = controlType;
    auto* screen = player.GetComponent<ScreenInputReader>();
    auto* gesture = player.GetComponent<GestureInputReader>();
    switch (controlType) {
        case ScreenControlType::OnScreenTilted:
        case ScreenControlType::OnScreenBase:
            if (screen) hudManager.SetScreenInputs(controlType == ScreenControlType::OnScreenTilted, screen);
            break;
        case ScreenControlType::Gesture:
        case ScreenControlType::None: hudManager.DeactivateScreenInputs(); break;
    }
    // Gesture alone turns the screen reader off; None leaves it enabled with its layout hidden. A
    // player with both readers therefore leaves here with exactly one of them on.
    if (screen) screen->SetEnabled(controlType != ScreenControlType::Gesture);
    if (gesture) gesture->SetEnabled(controlType == ScreenControlType::Gesture);
}

void PlayerControlOptions::ResetForTests() { Current().reset(); }

}  // namespace pobbin
