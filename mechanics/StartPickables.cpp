/*
 * Shrinks every tagged object to zero scale while the sequence is being built, so all are hidden
 * through the opening wait, then grows them back in turn. With the default times the third item
 * starts at 1 + 2 x 0.3 = 1.6 seconds.
 */
#include "mechanics/StartPickables.hpp"

#include "core/GameEvent.hpp"
#include "platform/Ease.hpp"
#include "platform/Object.hpp"
#include "platform/Sequence.hpp"
#include "platform/Tweens.hpp"

namespace pobbin {

void StartPickables::PlayAnimation() {
    Sequence show = Sequence::Create(this);
    show.Wait(delay);
    Ref<StartPickables> self(this);
    for (SceneObject* item : Object::FindGameObjectsWithTag(pickablesTag)) {
        item->transform().SetLocalScale(Vector3::Zero());
        show.Then(Tweens::ScaleTo(item->transform(), 1, delayBetweenPicks).Eased(Ease::OutCirc).WhenDone([self] {
            if (self && self->PickableAnimationCompleted) self->PickableAnimationCompleted->Raise();
        }));
    }
    show.WhenDone([self] {
        if (self && self->AllPickablesAnimationCompleted) self->AllPickablesAnimationCompleted->Raise();
    });
}

}  // namespace pobbin
