/*
 * Polls the height each frame and starts one settling tween at a time, holding transforming true
 * until that tween is done.
 */
#include "core/UnitHeightCheck.hpp"

#include "platform/Tweens.hpp"

namespace pobbin {

namespace {
constexpr float SETTLE_SECONDS = 0.05f;
}

void UnitHeightCheck::Update() {
    if (transforming || transform().localScale().y <= 1) return;
    transforming = true;
    Tweens::ScaleAxisTo(transform(), Axis::Y, 1, SETTLE_SECONDS).WhenDone([self = Ref<UnitHeightCheck>(this)] {
        if (self) self->transforming = false;
    });
}

}  // namespace pobbin
