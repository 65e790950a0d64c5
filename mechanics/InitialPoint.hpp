#pragma once
#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace pobbin {

class IStageFlow;

// The hero's start marker: puts the hero on it when the stage starts and keeps it there while the
// marker moves with its platform, until play begins.
class InitialPoint : public Component {
public:
    static constexpr float FOLLOW_SECONDS = 0.4f;

    Ref<SceneObject> playerObject;  // found by the tag "Player" when unset
    // Handed over by the stage builder; without one the marker keeps following until its time is up.
    Ref<IStageFlow> stageFlow;
    bool lastIsPlaying = false;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void PlaceHero();

    double followUntil_ = 0;  // game time
};

}  // namespace pobbin
