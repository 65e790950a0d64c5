#include "editor/TestPlayReturn.hpp"

#include "platform/Input.hpp"
#include "platform/SceneObject.hpp"

namespace pobbin {

void TestPlayReturn::Update() {
    bool panelUp = false;
    for (const Ref<SceneObject>& panel : panels) panelUp = panelUp || (panel && panel->activeInHierarchy());
    if (button && button->activeSelf() == panelUp) button->SetActive(!panelUp);
    if (leaving_ || !back) return;
    if (Input::GetKeyDown(KeyCode::E) || Input::GetKeyDown(KeyCode::F5) || Input::GetGamepadButtonDown(GamepadButton::Back)) {
        leaving_ = true;  // one press, one way back
        back();
    }
}

}  // namespace pobbin
