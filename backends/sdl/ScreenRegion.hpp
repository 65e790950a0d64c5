#pragma once
#include <vector>

#include "backends/sdl/ScreenBounds.hpp"

namespace pobbin {

// A rectangle of drawable pixels with y up, as OpenGL counts.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    int right() const { return x + width; }
    int top() const { return y + height; }
    long area() const { return static_cast<long>(width) * height; }
    bool Overlaps(const PixelRect& o) const { return x < o.right() && o.x < right() && y < o.top() && o.y < top(); }
    // The pixels a box covers: all of its drawable when it is whole.
    static PixelRect Of(const ScreenBounds& box);
};

// The pixels a frame redraws, as a few rectangles. A still stage has small movements far apart (a
// bobbing pickable here, a cloud there, a sparkle on the HUD): one rectangle around them all would
// redraw half the screen, a rectangle each redraws only them. Rectangles that touch are joined;
// past a handful the two whose union wastes least are joined too, since every rectangle costs a
// pass over the frame's geometry.
class ScreenRegion {
public:
    static constexpr int MOST_RECTS = 8;

    ScreenRegion() = default;
    ScreenRegion(int width, int height) : width_(width), height_(height) {}
    static ScreenRegion Whole(int width, int height);

    // The box's pixels (the whole drawable when the box is whole).
    void Add(const ScreenBounds& box);
    void AddAll(const ScreenRegion& other);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return !whole_ && rects_.empty(); }
    bool whole() const { return whole_; }
    long pixels() const;
    // The rectangles to redraw, apart from one another; the whole drawable when whole.
    std::vector<PixelRect> rects() const;

private:
    void Insert(PixelRect r);
    void JoinCheapestPair();

    int width_ = 0, height_ = 0;
    bool whole_ = false;
    std::vector<PixelRect> rects_;
};

}  // namespace pobbin
