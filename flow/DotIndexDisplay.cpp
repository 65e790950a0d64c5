/*
 * Builds a row of dots once and enlarges the current one. The first Init reuses the first child
 * and makes the rest; later calls only move the highlight and ignore total.
 */
#include "flow/DotIndexDisplay.hpp"

#include "platform/SceneObject.hpp"
#include "platform/Tweens.hpp"

namespace pobbin {

void DotIndexDisplay::Init(int current, int total) {
    if (!initialised_) {
        initialised_ = true;
        icons.clear();
        const auto& children = transform().children();
        if (!children.empty()) icons.push_back(&children.front()->gameObject());
        while (makeDot && static_cast<int>(icons.size()) < total) {
            SceneObject* dot = makeDot(transform());
            if (!dot) break;
            icons.push_back(dot);
        }
    }
    SetCurrent(current);
}

void DotIndexDisplay::SetCurrent(int current) {
    if (!initialised_ || icons.empty()) return;
    const int count = static_cast<int>(icons.size());
    // Wraps both ways: with 5 dots, -1 becomes 4 and 7 becomes 2. The empty check above keeps
    // count from being 0.
    current_ = ((current % count) + count) % count;
    for (int i = 0; i < count; ++i) {
        if (!icons[i]) continue;
        Tweens::ScaleTo(icons[i]->transform(), i == current_ ? bigScale : smallScale, duration).Unscaled();
    }
}

}  // namespace pobbin
