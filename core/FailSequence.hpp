#pragma once
#include "platform/Component.hpp"

namespace pobbin {

class CanvasGroup;
class IStageFlow;

// The banner that tells the player the hero fell: it fades in with its text rising, holds, fades
// out, and then the stage restarts. It plays each time its object is switched on.
class FailSequence : public Component {
public:
    // Authored.
    CanvasGroup* canvasGroup = nullptr;
    Transform* failTextTransform = nullptr;
    float startPosition = -60;
    float holdTreshold = 12;
    float fadeInDuration = 0.25f;
    float holdDuration = 0.6f;
    Ref<IStageFlow> stageFlow;  // restarts the stage once the banner has faded

    void OnEnable() override;
};

}  // namespace pobbin
