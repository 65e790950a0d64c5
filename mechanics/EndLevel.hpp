#pragma once
#include <string>

#include "mechanics/BlockSounds.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace pobbin {

class GameEvent;
class IStageFlow;
class ParticleSystem;

// The goal: hides the hero on entry and, a real second later, ends the stage.
class EndLevel : public Component {
public:
    // Real seconds, so slow motion does not stretch the wait.
    static constexpr float END_WAIT_SECONDS = 1;

    Ref<ParticleSystem> endSplash;
    Ref<ParticleSystem> endRay;
    GameEvent* onReachGoalEvent = nullptr;
    Ref<IStageFlow> stageFlow;  // handed over by the stage builder
    std::string goalSFX = "goal";  // played from the goal's own audio source when it has one
    BlockSounds sounds;  // wiring: where its sound goes, given by its builder

    void OnTriggerEnter(Collider& other) override;

private:
    Routine EndRoutine();
};

}  // namespace pobbin
