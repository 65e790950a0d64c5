/*
 * Switches one on-screen layout on or off as a whole, handing the reader to its pad and jump
 * button when it comes on.
 */
#include "input/ScreenInputController.hpp"

#include "core/IStageFlow.hpp"
#include "input/ActionScreenButton.hpp"
#include "input/AxisScreenButton.hpp"
#include "platform/SceneObject.hpp"

namespace pobbin {

void ScreenInputController::ActivateScreenInputs(ScreenInputReader* reader) {
    gameObject().SetActive(true);
    if (axisScreenButton) axisScreenButton->Init(reader);
    if (!actionScreenButton) return;
    const IStageFlow* flow = stageFlow.Get();
    // No flow counts as jumping allowed; where jumping is forbidden the button is hidden and not
    // given the reader.
    if (!flow || flow->JumpIsAllowed())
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
