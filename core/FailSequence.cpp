/*
 * Plays the fail message whenever the component is enabled: the text and its group return to their
 * start state, fade in, hold and fade out, and then the stage flow resets the level.
 */
#include "core/FailSequence.hpp"

#include "core/IStageFlow.hpp"
#include "platform/Sequence.hpp"
#include "platform/Tweens.hpp"
#include "platform/ui/CanvasGroup.hpp"

namespace pobbin {

void FailSequence::OnEnable() {
    CanvasGroup* group = canvasGroup;
    Transform* text = failTextTransform;
    if (group) group->SetAlpha(0);
    if (text) text->SetLocalPosition({0, startPosition, 0});
    auto fade = [this, group](float alpha, float seconds) {
        return Tweens::FloatTo(
            this, [group] { return group ? group->alpha() : 0.0f; },
            [group](float a) {
                if (group) group->SetAlpha(a);
            },
            alpha, seconds);
    };
    Sequence seq = Sequence::Create(this);
    seq.Then(fade(1, fadeInDuration));
    if (text) {
        // Runs alongside the fade-in; the next move fills the hold.
        seq.With(Tweens::LocalMoveAxisTo(*text, Axis::Y, holdTreshold, fadeInDuration));
        seq.Then(Tweens::LocalMoveAxisTo(*text, Axis::Y, 0, holdDuration));
    } else {
        // Keeps the timing the same without a text.
        seq.Wait(holdDuration);
    }
    seq.Then(fade(0, holdDuration * 0.5f));
    // The flow is looked up when the sequence ends, and skipped if gone.
    seq.ThenCall([flow = stageFlow] {
        if (IStageFlow* f = flow.Get()) f->ResetLevel();
    });
}

}  // namespace pobbin
