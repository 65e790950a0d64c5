#pragma once
#include "platform/Color.hpp"
#include "platform/Component.hpp"

namespace pobbin {

// The sun: a directional light shining along its object's forward, with a soft two-tone ambient
// (skyAmbient from above, groundAmbient from below) so faces turned away never go black.
// The window uses the first active light; without one it uses these defaults from above-left.
class Light : public Component {
public:
    Color color{1.0f, 0.97f, 0.9f};
    float intensity = 0.72f;
    Color skyAmbient{0.5f, 0.53f, 0.62f};
    Color groundAmbient{0.34f, 0.31f, 0.35f};
};

}  // namespace pobbin
