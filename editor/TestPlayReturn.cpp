#include "editor/TestPlayReturn.hpp"

#include "platform/Input.hpp"
#include "platform/SceneObject.hpp"

namespace pobbin {

void TestPlayReturn::Update() {
    // Upright the HUD's cards fill the top of the screen: there the way back is the pause's.
    bool aside = Input::screenHeight() > Input::screenWidth();
    for (const Ref<SceneObject>& panel : panels) aside = aside || (panel && panel->activeInHierarchy());
    if (button && button->activeSelf() == aside) button->SetActive(!aside);
    if (leaving_ || !back) return;
    if (Input::GetKeyDown(KeyCode::E) || Input::GetKeyDown(KeyCode::F5) || Input::GetGamepadButtonDown(GamepadButton::Back)) {
        leaving_ = true;  // one press, one way back
        back();
    }
}

}  // namespace pobbin
