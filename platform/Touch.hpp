#pragma once
#include "platform/Vector2.hpp"

namespace pobbin {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen as of this frame. Positions are screen pixels, x to the right, y upwards.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace pobbin
