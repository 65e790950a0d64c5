#include "editor/TestPlayReturn.hpp"

#include "platform/Input.hpp"

namespace pobbin {

void TestPlayReturn::Update() {
    if (leaving_ || !back) return;
    if (Input::GetKeyDown(KeyCode::E) || Input::GetKeyDown(KeyCode::F5) || Input::GetGamepadButtonDown(GamepadButton::Back)) {
        leaving_ = true;  // one press, one way back
        back();
    }
}

}  // namespace pobbin
