#include "platform/ui/CanvasScaler.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Log.hpp"

namespace pobbin {

void CanvasScaler::SetMatchWidthOrHeight(float value) {
    if (!std::isfinite(value)) {
        Log::Warning("ui", "canvas scaler match factor is not a number; keeping " + std::to_string(match_));
        return;
    }
    match_ = std::clamp(value, 0.0f, 1.0f);
}

float CanvasScaler::ScaleFactorFor(const Vector2& screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    // A minimised window has no size; keep the canvas drawable instead of collapsing it.
    if (screenSize.x <= 0 || screenSize.y <= 0) return 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) {
        Log::Warning("ui", "canvas scaler reference resolution must be positive; using scale 1");
        return 1;
    }
    const float factor = MatchedFactor(screenSize);
    return minimumWidth > 0 ? std::min(factor, screenSize.x / minimumWidth) : factor;
}

float CanvasScaler::MatchedFactor(const Vector2& screenSize) const {
    float kx = screenSize.x / referenceResolution.x;
    float ky = screenSize.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(kx, ky);
        case ScreenMatchMode::Shrink: return std::max(kx, ky);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Blending in log space makes a factor of 0.5 treat wide and tall screens alike.
    float logScale = std::log2(kx) * (1 - match_) + std::log2(ky) * match_;
    return std::exp2(logScale);
}

}  // namespace pobbin
