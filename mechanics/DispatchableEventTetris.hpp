#pragma once
#include <string>

#include "core/Direction.hpp"
#include "core/IControllable.hpp"
#include "mechanics/BlockSounds.hpp"
#include "mechanics/IDispatchableEvent.hpp"
#include "platform/Component.hpp"

namespace pobbin {

class GameEvent;
class Transform;

// A piece of several cells (sub-blocks among its children) that turns a quarter or half turn about
// its own origin each time it acts, carrying the hero and turning its facing with it.
class DispatchableEventTetris : public Component, public IEventBlock, public IDispatchableEvent {
public:
    // Authored.
    float duration = 0.4f;
    RotationType rotationType = RotationType::Clockwise;
    Transform* rotationAxisIcon = nullptr;  // a marker on the pivot that shows the turning sense
    GameEvent* onActionEvent = nullptr;
    std::string actionSFX = "turner";
    BlockSounds sounds;  // wiring: where its sound goes, given by its builder

    void Start() override;
    void OnDestroy() override;
    bool ActionEvent() override;
    void OnEnterEvent(UnitMovement& unit) override;
    void OnExitEvent(UnitMovement& unit) override;

    // Yaw change of one action.
    static float TurnDegrees(RotationType rotationType);

private:
    void TurnRiders();
    int turnsUnderWay_ = 0;  // late-event slots this piece still has to end
};

}  // namespace pobbin
