#pragma once
#include "platform/Component.hpp"

namespace pobbin {

// Keeps an interface readable on wide screens: past ratioLimit (width / height) the canvas scales by
// the screen's height instead of its width, so nothing grows off the top and bottom.
class AspectRatioCheck : public Component {
public:
    float ratioLimit = 16.0f / 9.0f;

    void Start() override;
    // The match factor for a screen: 1 (height) past the limit, else 0 (width).
    float MatchFor(int width, int height) const;
};

}  // namespace pobbin
