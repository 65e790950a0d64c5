#include "input/ScreenInputController.hpp"

#include "flow/GameManager.hpp"
#include "input/ActionScreenButton.hpp"
#include "input/AxisScreenButton.hpp"
#include "platform/SceneObject.hpp"

namespace pobbin {

namespace {
// Without a game manager nothing restricts the hero's jumps, so the button stays.
bool JumpAllowed() {
    GameManager* manager = GameManager::instance.Get();
    return !manager || manager->JumpIsAllowed();
}
}  // namespace

void ScreenInputController::ActivateScreenInputs(ScreenInputReader* reader) {
    gameObject().SetActive(true);
    if (axisScreenButton) axisScreenButton->Init(reader);
    if (!actionScreenButton) return;
    if (JumpAllowed())
        actionScreenButton->Init(reader);
    else
        actionScreenButton->gameObject().SetActive(false);
}

void ScreenInputController::DeactivateInputs() {
    if (axisScreenButton) axisScreenButton->gameObject().SetActive(false);
    if (actionScreenButton) actionScreenButton->gameObject().SetActive(false);
    gameObject().SetActive(false);
}

}  // namespace pobbin
