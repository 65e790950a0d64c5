/*
 * Passes pointer moves and buttons on to Input and, in finger mode, mirrors the left button as a
 * single touch.
 */
#include "backends/sdl/MouseFinger.hpp"

#include "platform/Input.hpp"

namespace pobbin {

void MouseFinger::Move(Vector2 p) {
    Input::SetMousePosition(p);
    if (isFinger_ && fingerDown_) Input::SetTouch(FINGER_ID, p);
}

void MouseFinger::Button(int button, bool down, Vector2 p) {
    Input::SetMousePosition(p);
    if (button < 0) return;
    Input::SetMouseButton(button, down);
    // After Lift, a late release finds fingerDown_ already false and ends no touch.
    if (!isFinger_ || button != 0 || down == fingerDown_) return;
    fingerDown_ = down;
    if (down)
        Input::SetTouch(FINGER_ID, p);
    else
        Input::EndTouch(FINGER_ID);
}

}  // namespace pobbin
