#include "platform/render/Sky.hpp"

#include <algorithm>

namespace pobbin {

Color Sky::Evaluate(float height) const {
    float h = std::clamp(height, 0.0f, 1.0f);
    float mid = std::clamp(horizon, 0.01f, 0.99f);
    if (h < mid) return Color::LerpUnclamped(bottomColor, horizonColor, h / mid);
    float t = (h - mid) / (1 - mid);
    // Ease out so the horizon glow fades gently into the top colour.
    return Color::LerpUnclamped(horizonColor, topColor, 1 - (1 - t) * (1 - t));
}

}  // namespace pobbin
