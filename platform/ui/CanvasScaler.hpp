#pragma once
#include "platform/Component.hpp"
#include "platform/Vector2.hpp"

namespace pobbin {

// Decides the canvas's scale factor from the screen size (on the canvas's own object).
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode {
        MatchWidthOrHeight,  // blend between fitting the width (0) and the height (1), by matchWidthOrHeight
        Expand,              // the whole reference area stays visible
        Shrink,              // the reference area fills the screen
    };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1920, 1080};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float scaleFactor = 1;  // for ConstantPixelSize
    // With screen-size scaling, the canvas is never narrower than this many units (0: no limit), so
    // a layout made for wide screens still fits a tall one; the factor shrinks instead.
    float minimumWidth = 0;

    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float value);  // clamped to 0..1

    // Screen pixels per canvas unit on a screen of that size.
    float ScaleFactorFor(const Vector2& screenSize) const;

private:
    float MatchedFactor(const Vector2& screenSize) const;
    float match_ = 0;
};

}  // namespace pobbin
