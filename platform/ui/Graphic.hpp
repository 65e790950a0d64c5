#pragma once
#include "platform/Color.hpp"
#include "platform/Component.hpp"

namespace pobbin {

class RectTransform;
struct UiCanvasDraw;

// Something drawn in a canvas: an image or a text label. Graphics are the only elements the ray
// test can hit, and only when raycastTarget is set.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform& rectTransform() const;

    // Appends this graphic's draw items; opacity is the canvas groups' combined alpha.
    virtual void AppendDraw(UiCanvasDraw& out, float opacity) const = 0;
};

}  // namespace pobbin
