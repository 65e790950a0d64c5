#include "platform/ui/UiSystem.hpp"

#include "platform/Input.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"

namespace pobbin {

namespace {
PointerPhase PhaseOf(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return PointerPhase::Down;
        case TouchPhase::Ended: return PointerPhase::Up;
        case TouchPhase::Canceled: return PointerPhase::Cancel;
        default: return PointerPhase::Move;
    }
}

// This frame's touches, mouse and navigation keys, as the dispatcher understands them.
void FeedFromInput() {
    for (const Touch& t : Input::touches()) EventSystem::InjectPointer(t.fingerId, t.position, PhaseOf(t.phase));
    // The mouse speaks only when it moved or its button changed, so a still mouse never hovers.
    static Vector2 lastMouse = Input::mousePosition();
    const int mouse = EventSystem::MOUSE_POINTER_ID;
    Vector2 at = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
        EventSystem::InjectPointer(mouse, at, PointerPhase::Down);
        // Pressed and let go between two frames (a quick touchpad tap): the release belongs to this
        // frame too, or the press would hang until the next one and never click.
        if (Input::GetMouseButtonUp(0) && !Input::GetMouseButton(0)) EventSystem::InjectPointer(mouse, at, PointerPhase::Up);
    } else if (Input::GetMouseButtonUp(0)) {
        EventSystem::InjectPointer(mouse, at, PointerPhase::Up);
    } else if (at != lastMouse) {
        EventSystem::InjectPointer(mouse, at, Input::GetMouseButton(0) ? PointerPhase::Move : PointerPhase::Hover);
    }
    lastMouse = at;
    if (Input::GetButtonDown("Left")) EventSystem::Navigate(MoveDirection::Left);
    if (Input::GetButtonDown("Right")) EventSystem::Navigate(MoveDirection::Right);
    if (Input::GetButtonDown("Up")) EventSystem::Navigate(MoveDirection::Up);
    if (Input::GetButtonDown("Down")) EventSystem::Navigate(MoveDirection::Down);
    // Return, or the pad's south button, presses the selected button.
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetGamepadButtonDown(GamepadButton::South)) EventSystem::Submit();
}
}  // namespace

void UiSystem::OnFrameStart() {
    Canvas::RefreshAllLayouts();
    if (EventSystem* es = EventSystem::current()) {
        FeedFromInput();
        es->Process();
    }
}

}  // namespace pobbin
