#pragma once
#include <string>
#include <vector>

#include "platform/ui/Graphic.hpp"
#include "platform/ui/Rect.hpp"
#include "platform/ui/RichText.hpp"

namespace pobbin {

// A text label. The backend lays the runs out inside the element's rectangle with its font.
class Text : public Graphic {
public:
    std::string text;
    float fontSize = 36;  // canvas units
    UiAlignment alignment = UiAlignment::UpperLeft;
    bool richText = true;  // colour tags are read; otherwise shown as written
    bool wrap = true;      // asks for long lines to wrap at the rectangle's width; the renderers break only at "\n" today

    // The text split into coloured runs (one run in `color` when richText is off).
    std::vector<TextRun> Runs() const;

    void AppendDraw(UiCanvasDraw& out, float opacity) const override;
};

}  // namespace pobbin
