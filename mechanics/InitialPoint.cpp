#include "mechanics/InitialPoint.hpp"

#include "core/IStageFlow.hpp"
#include "platform/Object.hpp"
#include "platform/Time.hpp"

namespace pobbin {

// The follow time counts from creation; routines cannot start before the component is live, so
// the deadline is kept and checked every frame instead.
void InitialPoint::Awake() { followUntil_ = Time::time + FOLLOW_SECONDS; }

void InitialPoint::Start() {
    if (!playerObject) playerObject = Object::FindWithTag("Player");
    PlaceHero();
}

void InitialPoint::Update() {
    if (Time::time >= followUntil_) {
        SetEnabled(false);
        return;
    }
    const IStageFlow* flow = stageFlow.Get();
    bool playing = flow && flow->IsPlaying();
    if (playing && playing != lastIsPlaying) {
        SetEnabled(false);
        lastIsPlaying = playing;
        return;
    }
    if (transform().hasChanged) PlaceHero();
}

void InitialPoint::PlaceHero() {
    if (SceneObject* hero = playerObject.Get()) hero->transform().SetPosition(transform().position());
}

}  // namespace pobbin
