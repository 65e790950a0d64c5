/*
 * Splits the finish into two reports to the stage flow: SetLevelEnded the moment the player
 * touches the trigger, and EndLevel after the sound and effects have had END_WAIT_SECONDS.
 */
#include "mechanics/EndLevel.hpp"

#include "core/GameEvent.hpp"
#include "core/IStageFlow.hpp"
#include "platform/Collider.hpp"
#include "platform/Log.hpp"
#include "platform/render/ParticleSystem.hpp"

namespace pobbin {

void EndLevel::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (onReachGoalEvent) onReachGoalEvent->Raise();
    if (IStageFlow* flow = stageFlow.Get()) flow->SetLevelEnded();
    // Hidden mid-move; the move still completes and closes the turn on its own.
    other.gameObject().SetActive(false);
    StartRoutine(EndRoutine());
}

Routine EndLevel::EndRoutine() {
    sounds.Play(gameObject(), goalSFX);
    for (const Ref<ParticleSystem>& effect : {endSplash, endRay}) {
        if (ParticleSystem* p = effect.Get())
            p->Play();
        else
            Log::Warning("goal", "'" + gameObject().name + "' is missing an end effect");
    }
    co_await WaitSecondsRealtime(END_WAIT_SECONDS);
    // Looked up afresh, since the flow may have gone during the wait; without one the routine just
    // finishes.
    if (IStageFlow* flow = stageFlow.Get()) flow->EndLevel();
}

}  // namespace pobbin
