/*
 * Returns the whole screen or just the changed region, and stores this call's size and background
 * to compare with the next call's.
 */
#include "backends/sdl/RedrawPlanner.hpp"

namespace pobbin {

ScreenRegion RedrawPlanner::Plan(const ScreenRegion& changed, int width, int height, const Background& background) {
    const bool whole = !allowed_ || wholeNext_ || width != width_ || height != height_ || background != background_;
    width_ = width;
    height_ = height;
    background_ = background;
    wholeNext_ = false;
    return whole ? ScreenRegion::Whole(width, height) : changed;
}

}  // namespace pobbin
