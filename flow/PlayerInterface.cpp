/*
 * Shows the step and jump counts and fits their panels to whether the stage allows jumping. Awake
 * puts this component in the shared registry and OnDestroy takes it out. Setup reads the jump rule
 * when called, so the flow must be set before it.
 */
#include "flow/PlayerInterface.hpp"

#include <string>

#include "core/IStageFlow.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Tweens.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "flow/ObjectListActivator.hpp"

namespace pobbin {

void PlayerInterface::Awake() {
    StepJumpDisplayRegistry::instance = this;
    StepJumpDisplayRegistry::owner = this;
}

void PlayerInterface::OnDestroy() {
    // If another counter has registered since, its entry must stay.
    if (StepJumpDisplayRegistry::owner.Get() == this) {
        StepJumpDisplayRegistry::instance = nullptr;
        StepJumpDisplayRegistry::owner.Reset();
    }
}

void PlayerInterface::Setup() {
    if (!movementCountPanel || !rankingCountPanel) return;
    const IStageFlow* flow = stageFlow.Get();
    // No flow counts as no jumping, which gives the narrow panels.
    const bool jumps = flow && flow->JumpIsAllowed();
    movementCountPanel->SetSizeWithCurrentAnchors(RectAxis::Horizontal, jumps ? mcpOriginalWidth : mcpReducedWidth);
    rankingCountPanel->SetSizeWithCurrentAnchors(RectAxis::Horizontal, jumps ? rcpOriginalWidth : rcpReducedWidth);
    if (auto* activator = GetComponent<ObjectListActivator>()) activator->SetActivation(jumps);
}

void PlayerInterface::SetStepsDisplay(int value) { Pump(movesDisplay, value); }
void PlayerInterface::SetJumpsDisplay(int value) { Pump(jumpsDisplay, value); }

void PlayerInterface::Pump(Text* label, int value) {
    if (!label) return;
    label->text = std::to_string(value);
    Transform& t = label->transform();
    // The scale is set, not multiplied, so quick changes in a row cannot grow the number beyond
    // the pump size.
    t.SetLocalScale({textPumpScale, textPumpScale, textPumpScale});
    Tweens::ScaleTo(t, 1.0f, textPumpDuration);
}

}  // namespace pobbin
