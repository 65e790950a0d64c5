#pragma once
#include <memory>
#include <string_view>

#include "platform/ui/Graphic.hpp"

namespace pobbin {

class Sprite;

enum class ImageType { Simple, Filled };

// Which way a filled image grows as its fill amount rises from 0 to 1.
enum class FillMethod { Horizontal, Vertical, Radial360 };

// Fill origins by method. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
// Radial360: 0 bottom, 1 right, 2 top, 3 left (the edge the sweep starts from).
constexpr int FILL_ORIGIN_LEFT = 0, FILL_ORIGIN_RIGHT = 1;
constexpr int FILL_ORIGIN_BOTTOM = 0, FILL_ORIGIN_TOP = 1;

// A sprite or a flat colour over the element's rectangle.
class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;  // none: a flat quad in `color`
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool fillClockwise = true;  // radial fills only

    // Loads the sprite of that name from the resource store; an unknown name leaves no sprite.
    void SetSprite(std::string_view spriteName);

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float value);  // clamped to 0..1
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);  // out-of-range values log and fall back to 0

    void AppendDraw(UiCanvasDraw& out, float opacity) const override;

private:
    float fillAmount_ = 1;
    int fillOrigin_ = 0;
};

}  // namespace pobbin
