/*
 * Chooses how far a canvas scaler follows the screen's width (0) or height (1) from the screen's
 * shape, and applies it to the scaler on the same object.
 */
#include "presentation/AspectRatioCheck.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/Log.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Screen.hpp"
#include "platform/ui/CanvasScaler.hpp"

namespace pobbin {

float AspectRatioCheck::MatchFor(int width, int height, Vector2 reference) const {
    float ratio = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 0;
    if (ratio > ratioLimit) return 1.0f;
    // These guards also keep the logarithms and divisions below away from zero or negative sizes.
    if (ratio <= 0 || ratio >= 1 || portraitWidth <= 0 || reference.x <= 0 || reference.y <= 0) return 0.0f;
    // The scaler blends the width's and the height's factors in log space; solve for the blend
    // whose scale is width / portraitWidth.
    const float kx = static_cast<float>(width) / reference.x, ky = static_cast<float>(height) / reference.y;
    // For a 600 by 1200 screen, a 1200 by 600 reference and portraitWidth 600, kx is 0.5, ky is 2
    // and wanted is 1, so the blend is log 2 / log 4 = 0.5.
    const float wanted = static_cast<float>(width) / portraitWidth;
    return std::clamp(std::log(wanted / kx) / std::log(ky / kx), 0.0f, 1.0f);
}

void AspectRatioCheck::Start() {
    auto* scaler = gameObject().GetComponent<CanvasScaler>();
    // In other match modes the scaler is left untouched.
    if (!scaler || scaler->screenMatchMode != CanvasScaler::ScreenMatchMode::MatchWidthOrHeight) return;
    float ratio = Screen::height > 0 ? static_cast<float>(Screen::width) / static_cast<float>(Screen::height) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%g", ratio);
    Log::Info("presentation", std::string("ratio: ") + text);
    scaler->SetMatchWidthOrHeight(MatchFor(Screen::width, Screen::height, scaler->referenceResolution));
}

}  // namespace pobbin
