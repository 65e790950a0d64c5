#pragma once
#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace pobbin {

class IStageFlow;
class TrailRenderer;

// Keeps the hero's controls off while the stage's opening show plays and while the tutorial is up.
class UnitAnimationListener : public Component {
public:
    // The hero's keyboard, gesture and screen readers, set by whoever builds the hero.
    Ref<Component> keys;
    Ref<Component> gesture;
    Ref<Component> screen;
    Ref<IStageFlow> stageFlow;  // the stage's manager, handed over by the stage builder

    // State.
    Ref<TrailRenderer> backTrail;  // taken from the hero's children when created
    float trailTime = 0;           // the trail length saved while the trail is off
    bool platformEnded = true;
    bool pickablesEnded = true;

    void Awake() override;

    void StartAnimation();
    void PlatformEnded();
    void PickablesEnded();
    void DisableControls();
    void EnableControls();
};

}  // namespace pobbin
