/*
 * Chooses once, at start, whether the canvas scaler matches the screen's width or height; a later
 * change of screen size is not followed.
 */
#include "presentation/AspectRatioCheck.hpp"

#include <cstdio>

#include "platform/Log.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Screen.hpp"
#include "platform/ui/CanvasScaler.hpp"

namespace pobbin {

float AspectRatioCheck::MatchFor(int width, int height) const {
    float ratio = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 0;
    // The limit itself still counts as width: with the default 16:9, 1920x1080 gives 0 and
    // 2400x1080 (about 2.22) gives 1.
    return ratio > ratioLimit ? 1.0f : 0.0f;
}

void AspectRatioCheck::Start() {
    auto* scaler = gameObject().GetComponent<CanvasScaler>();
    // Other scaling modes are left alone.
    if (!scaler || scaler->screenMatchMode != CanvasScaler::ScreenMatchMode::MatchWidthOrHeight) return;
    float ratio = Screen::height > 0 ? static_cast<float>(Screen::width) / static_cast<float>(Screen::height) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%g", ratio);
    Log::Info("presentation", std::string("ratio: ") + text);
    scaler->SetMatchWidthOrHeight(MatchFor(Screen::width, Screen::height));
}

}  // namespace pobbin
