#pragma once
#include "platform/Component.hpp"
#include "platform/Vector2.hpp"

namespace pobbin {

// Keeps an interface readable on wide screens: past ratioLimit (width / height) the canvas scales by
// the screen's height instead of its width, so nothing grows off the top and bottom.
class AspectRatioCheck : public Component {
public:
    float ratioLimit = 16.0f / 9.0f;
    // On a screen taller than wide, the canvas is made this many units wide (0: scaled by the width
    // as on any other screen), so a card of a fixed width fits a phone held upright without
    // shrinking to the width of the 1280 reference.
    float portraitWidth = 0;

    void Start() override;
    // The match factor for a screen: 1 (height) past the limit, the one that gives portraitWidth on
    // a tall screen, else 0 (width).
    float MatchFor(int width, int height, Vector2 reference = {1280, 720}) const;
};

}  // namespace pobbin
