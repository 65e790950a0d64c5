/*
 * Shows the stored control preference as a label and steps it round a ring of three choices. Reads
 * come from StoredChoice and writes go through PlayerControlOptions, each followed by Changed so
 * that listeners hear of it. Toggling redraws the label as well, while the two direct setters do
 * not.
 */
#include "menus/ControlTypeManager.hpp"

#include "core/GameEvent.hpp"
#include "input/PlayerControlOptions.hpp"
#include "platform/Preferences.hpp"
#include "platform/ui/Text.hpp"

namespace pobbin {

const char* ControlTypeManager::DisplayName(ScreenControlType type) {
    switch (type) {
        case ScreenControlType::OnScreenBase: return Translatable("Buttons");
        case ScreenControlType::OnScreenTilted: return Translatable("Buttons (Tilted)");
        case ScreenControlType::Gesture: return Translatable("Swipe & Tap");
        default: return "---";
    }
}

ScreenControlType ControlTypeManager::StoredChoice() {
    const int stored = Preferences::GetInt(PlayerControlOptions::ControlTypeTag, static_cast<int>(ScreenControlType::OnScreenTilted));
    // A number below 0 or above Gesture, such as -1, gives the same default as an absent
    // preference. A choice placed after Gesture would be refused until this bound moved.
    if (stored < 0 || stored > static_cast<int>(ScreenControlType::Gesture)) return ScreenControlType::OnScreenTilted;
    return static_cast<ScreenControlType>(stored);
}

void ControlTypeManager::Start() { UpdateControlDisplay(); }

void ControlTypeManager::UpdateControlDisplay() {
    if (buttonDisplay) buttonDisplay->text = DisplayName(StoredChoice());
}

void ControlTypeManager::ToggleControlType() {
    switch (StoredChoice()) {
        case ScreenControlType::OnScreenBase: PlayerControlOptions::SetControlType(ScreenControlType::OnScreenTilted); break;
        case ScreenControlType::OnScreenTilted: PlayerControlOptions::SetControlType(ScreenControlType::Gesture); break;
        case ScreenControlType::Gesture: PlayerControlOptions::SetControlType(ScreenControlType::OnScreenBase); break;
        // Nothing was stored, so no event is raised and the label stays.
        default: return;
    }
    Changed();
    UpdateControlDisplay();
}

void ControlTypeManager::SetButtonsInput(bool tilted) {
    PlayerControlOptions::SetControlType(tilted ? ScreenControlType::OnScreenTilted : ScreenControlType::OnScreenBase);
    Changed();
}

void ControlTypeManager::SetSwipeInput() {
    PlayerControlOptions::SetControlType(ScreenControlType::Gesture);
    Changed();
}

void ControlTypeManager::Changed() {
    if (onInputChange) onInputChange->Raise();
}

}  // namespace pobbin
