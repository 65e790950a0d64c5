#pragma once
#include <string>

#include "platform/Component.hpp"

namespace pobbin {

class GameEvent;

// The pickables' part of the opening show: the items pop up one after another.
class StartPickables : public Component {
public:
    std::string pickablesTag = "Pickable";
    float delay = 1;                 // seconds before the first item appears
    float delayBetweenPicks = 0.3f;  // seconds each item takes to appear
    GameEvent* PickableAnimationCompleted = nullptr;  // once per item
    GameEvent* AllPickablesAnimationCompleted = nullptr;

    void PlayAnimation();
};

}  // namespace pobbin
