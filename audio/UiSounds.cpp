/*
 * Compares the current selection with that of the previous frame, and plays an effect by name when
 * a direction press coincides with a change or a back press arrives.
 */
#include "audio/UiSounds.hpp"

#include "audio/GameSounds.hpp"
#include "platform/Input.hpp"
#include "platform/SceneObject.hpp"
#include "platform/ui/EventSystem.hpp"

namespace pobbin {

namespace {
bool MoveAsked() {
    for (const char* binding : {"Up", "Down", "Left", "Right"})
        if (Input::GetButtonDown(binding)) return true;
    return false;
}
}  // namespace

void UiSounds::Update() {
    EventSystem* events = EventSystem::current();
    SceneObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    if (play && selected) {
        if (MoveAsked() && lastSelected_ && selected != lastSelected_.Get()) play(GameSounds::UI_MOVE);
        if (Input::GetBackKeyDown() || Input::GetGamepadButtonDown(GamepadButton::East)) play(GameSounds::UI_BACK);
    }
    // Stored even when null, so the first selection after a gap makes no tick.
    lastSelected_ = selected;
}

}  // namespace pobbin
