#pragma once
#include <string>

#include "core/IControllable.hpp"
#include "mechanics/BlockSounds.hpp"
#include "mechanics/IDispatchableEvent.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace pobbin {

class GameEvent;
class IMoveRules;
class MeshRenderer;

// A block that rises out of the ground (and then blocks steps and landings like a wall) or sinks
// back to be stood on, each time it acts. It never moves with the hero on it.
class DispatchableEventBarrier : public Component, public IEventBlock, public IDispatchableEvent, public IStartEvent {
public:
    // Authored.
    float duration = 0.3f;
    float elevationLevel = 2;  // world units it rises
    MeshRenderer* previewIcon = nullptr;  // marks, while a stage is authored, a barrier that starts up
    GameEvent* onActionEvent = nullptr;
    std::string actionSFX = "barrier";
    BlockSounds sounds;  // wiring: where its sound goes, given by its builder
    // Wiring: the stage's rules, which say on the turns whose end they play whether the piece
    // numbered `piece` moves; none, and the barrier keeps still while the hero is on it.
    IMoveRules* rules = nullptr;
    int piece = -1;

    bool activated = false;  // up
    int count = 0;
    Ref<UnitMovement> unitOnTop;

    void Start() override;
    void OnDestroy() override;
    bool ActionEvent() override;
    void OnEnterEvent(UnitMovement& unit) override;
    void OnExitEvent(UnitMovement& unit) override;
    void StartUpPreview(bool value) override;
    void StartUpEvent() override;

private:
    bool Moves() const;
    int movesUnderWay_ = 0;  // late-event slots this barrier still has to end
};

}  // namespace pobbin
