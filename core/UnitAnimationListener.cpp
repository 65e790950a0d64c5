#include "core/UnitAnimationListener.hpp"

#include "core/IStageFlow.hpp"
#include "core/UnitMovement.hpp"
#include "platform/SceneObject.hpp"
#include "platform/render/TrailRenderer.hpp"

namespace pobbin {

namespace {
void SetReaderEnabled(const Ref<Component>& reader, bool on) {
    if (Component* c = reader.Get()) c->SetEnabled(on);
}
}  // namespace

void UnitAnimationListener::Awake() { backTrail = gameObject().GetComponentInChildren<TrailRenderer>(true); }

void UnitAnimationListener::StartAnimation() {
    // No streak while the hero is dropped and raised. A trail already switched off keeps the length
    // saved earlier, so a second show cannot lose it.
    if (TrailRenderer* trail = backTrail.Get(); trail && trail->time > 0) {
        trailTime = trail->time;
        trail->time = 0;
    }
    DisableControls();
    platformEnded = false;
    pickablesEnded = false;
}

void UnitAnimationListener::PlatformEnded() {
    platformEnded = true;
    EnableControls();
}

void UnitAnimationListener::PickablesEnded() {
    pickablesEnded = true;
    EnableControls();
}

void UnitAnimationListener::DisableControls() {
    // A move kept from before must not be played once the controls are off (a show, the tutorial).
    if (auto* hero = GetComponent<UnitMovement>()) hero->ClearBufferedMove();
    SetReaderEnabled(keys, false);
    SetReaderEnabled(gesture, false);
    SetReaderEnabled(screen, false);
}

void UnitAnimationListener::EnableControls() {
    IStageFlow* flow = stageFlow.Get();
    if ((flow && flow->OnTutorial()) || !platformEnded || !pickablesEnded) return;
    if (TrailRenderer* trail = backTrail.Get(); trail && trailTime > 0) trail->time = trailTime;
    if (flow) flow->SetControlType();
    // The keyboard works whatever the chosen on-screen control type.
    SetReaderEnabled(keys, true);
}

}  // namespace pobbin
