#pragma once
#include "core/BudgetDisplays.hpp"
#include "platform/Component.hpp"

namespace pobbin {

class IStageFlow;
class RectTransform;
class Text;

// The HUD's step and jump counters. Each change pumps the number so the player sees it count.
class PlayerInterface : public Component, public IStepJumpDisplay {
public:
    // Authored.
    float textPumpDuration = 0.25f;
    float textPumpScale = 1.35f;
    Text* movesDisplay = nullptr;
    Text* jumpsDisplay = nullptr;
    RectTransform* movementCountPanel = nullptr;
    RectTransform* rankingCountPanel = nullptr;
    float mcpOriginalWidth = 0, mcpReducedWidth = 0;
    float rcpOriginalWidth = 0, rcpReducedWidth = 0;
    Ref<IStageFlow> stageFlow;  // whether the stage lets the hero jump; handed over by the stage builder

    void Awake() override;
    void OnDestroy() override;

    // Narrows the panels and hides the jump columns on stages without jumping.
    void Setup();
    void SetStepsDisplay(int value) override;
    void SetJumpsDisplay(int value) override;

private:
    void Pump(Text* label, int value);
};

}  // namespace pobbin
