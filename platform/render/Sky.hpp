#pragma once
#include "platform/Color.hpp"
#include "platform/Component.hpp"

namespace pobbin {

// The sky behind the world: a vertical gradient from the bottom of the screen through the horizon
// to the top. Put it anywhere in the scene (usually on the camera); the first active one is used.
class Sky : public Component {
public:
    Color topColor = Color::FromBytes(92, 160, 228);
    Color horizonColor = Color::FromBytes(196, 228, 246);
    Color bottomColor = Color::FromBytes(236, 226, 244);
    float horizon = 0.45f;  // screen height of the horizon band, 0 bottom .. 1 top

    // The gradient colour at a screen height (0 bottom .. 1 top).
    Color Evaluate(float height) const;
};

}  // namespace pobbin
