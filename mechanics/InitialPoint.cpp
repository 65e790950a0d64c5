#include "mechanics/InitialPoint.hpp"

#include "core/GameManagerSeam.hpp"
#include "platform/Object.hpp"

namespace pobbin {

void InitialPoint::Awake() { StartRoutine(StopFollowing()); }

Routine InitialPoint::StopFollowing() {
    co_await WaitSeconds(FOLLOW_SECONDS);
    SetEnabled(false);
}

void InitialPoint::Start() {
    if (!playerObject) playerObject = Object::FindWithTag("Player");
    PlaceHero();
}

void InitialPoint::Update() {
    bool playing = GameManagerSeam::IsPlaying();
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
