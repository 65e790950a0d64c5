#include "mechanics/PickableAnimation.hpp"

#include "platform/SceneObject.hpp"
#include "platform/Tweens.hpp"

namespace pobbin {

void PickableAnimation::Bob() {
    // Any tween on the item (also the start show's pop-up) has the item to itself until it ends.
    if (Tweens::IsAnimating(transform())) return;
    float first = alternateAnimamation ? HIGH : LOW;
    float second = alternateAnimamation ? LOW : HIGH;
    Tweens::LocalMoveHeightTo(transform(), first, HALF_PERIOD).WhenDone([self = Ref<PickableAnimation>(this), second] {
        if (self) Tweens::LocalMoveHeightTo(self->transform(), second, HALF_PERIOD);
    });
}

}  // namespace pobbin
