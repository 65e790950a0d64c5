#pragma once
#include <array>

#include "backends/sdl/ScreenRegion.hpp"

namespace pobbin {

// Decides how much of the screen a frame redraws. Where the back buffer still holds the last frame
// when the next one starts (it is shown without a swap, see PartialPresenter), only where something
// changed needs redrawing (the changes name both where a thing was and where it is): everywhere
// else the last frame is still right. A new size, a new background or a window event makes the
// next frame whole; so does anything that cannot be placed on screen.
class RedrawPlanner {
public:
    // The background as drawn: its kind and colours. A change redraws everything.
    using Background = std::array<float, 11>;

    // Whether partial frames are possible at all: the buffer must be known to keep its pixels.
    void SetAllowed(bool allowed) { allowed_ = allowed; }
    bool allowed() const { return allowed_; }
    void RedrawWhole() { wholeNext_ = true; }

    // The region to redraw, given the pixels this frame's changes touch.
    ScreenRegion Plan(const ScreenRegion& changed, int width, int height, const Background& background);

private:
    bool allowed_ = false;
    bool wholeNext_ = true;
    int width_ = 0, height_ = 0;
    Background background_{};
};

}  // namespace pobbin
