#pragma once
#include "flow/RankIconDisplay.hpp"

namespace pobbin {

// The completion icon of the stage selection and the world notifications: a medal icon with the
// tuning of its entrance (pump, slide), which those screens play; here it is shown through SetIcon.
class TweenRankIconDisplay : public RankIconDisplay {
public:
    // Authored.
    float yPos = 0;
    float centerScale = 1.4f;
    float startingPosition = -200;
    float largeScale = 1.8f;
    float pumpDuration = 0.25f;
    float interval = 0.15f;
    float slideDuration = 0.3f;
    bool animationEnded = false;
};

}  // namespace pobbin
