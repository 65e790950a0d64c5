/*
 * Joins the areas touched by this frame and the last, unless something calls for a whole redraw.
 */
#include "backends/sdl/RedrawPlanner.hpp"

namespace pobbin {

ScreenBounds RedrawPlanner::Plan(const ScreenBounds& content, int width, int height, const Background& background) {
    const bool whole = !allowed_ || wholeNext_ || width != width_ || height != height_ || background != background_;
    ScreenBounds region = content;
    // Old places need repainting too: something moving from x 10 to x 50 must vanish at 10.
    region.AddAll(previous_);
    previous_ = content;
    width_ = width;
    height_ = height;
    background_ = background;
    wholeNext_ = false;
    return whole ? ScreenBounds::Whole(width, height) : region;
}

}  // namespace pobbin
