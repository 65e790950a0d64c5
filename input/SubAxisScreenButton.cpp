/*
 * Reports a press to the pad with this button as the holder, and funnels lifting, sliding off and
 * being disabled into one release; without a pad, both do nothing.
 */
#include "input/SubAxisScreenButton.hpp"

#include "input/AxisScreenButton.hpp"
#include "platform/SceneObject.hpp"

namespace pobbin {

void SubAxisScreenButton::Init(AxisScreenButton* pad) {
    controller = pad;
    gameObject().SetActive(true);
}

void SubAxisScreenButton::OnPointerDown(PointerEventData&) {
    if (controller) controller->SetAxisInput(this, direction);
}

void SubAxisScreenButton::OnPointerUp(PointerEventData&) { Release(); }
void SubAxisScreenButton::OnPointerExit(PointerEventData&) { Release(); }
// Hidden while held: no release will come, so let go now.
void SubAxisScreenButton::OnDisable() { Release(); }

// One press can end in both an exit and an up event.
void SubAxisScreenButton::Release() {
    if (controller && controller->currentAxisButton == this) controller->ResetAxisInput();
}

}  // namespace pobbin
