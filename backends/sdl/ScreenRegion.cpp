/*
 * Gathers the pixels a frame must redraw as a short list of rectangles kept apart from one
 * another. Add and AddAll pass everything through Insert, which joins neighbours, caps the list
 * and gives it up for the whole screen once it covers too much. After that whole_ stands in for
 * the list and further adds return at once.
 */
#include "backends/sdl/ScreenRegion.hpp"

#include <algorithm>
#include <limits>

namespace pobbin {

namespace {

// Rectangles this close are joined: the strip between them is cheaper to draw than a pass more.
constexpr int JOIN_GAP = 8;
// Past this share of the screen one whole pass is cheaper than several partial ones.
constexpr double WHOLE_SHARE = 0.7;

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.right(), b.right()) - x, std::max(a.top(), b.top()) - y};
}

// The gap must hold on both axes: a rectangle ending at x = 100 joins one starting at 108 but not
// at 109, and only if their y ranges are as close.
bool Near(const PixelRect& a, const PixelRect& b) {
    return a.x <= b.right() + JOIN_GAP && b.x <= a.right() + JOIN_GAP && a.y <= b.top() + JOIN_GAP && b.y <= a.top() + JOIN_GAP;
}

}  // namespace

PixelRect PixelRect::Of(const ScreenBounds& box) { return {box.x(), box.y(), box.width(), box.height()}; }

ScreenRegion ScreenRegion::Whole(int width, int height) {
    ScreenRegion r(width, height);
    r.whole_ = true;
    return r;
}

void ScreenRegion::Add(const ScreenBounds& box) {
    if (whole_ || box.empty()) return;
    if (box.whole()) {
        whole_ = true;
        rects_.clear();
        return;
    }
    Insert(PixelRect::Of(box));
}

void ScreenRegion::AddAll(const ScreenRegion& other) {
    if (whole_) return;
    if (other.whole_) {
        whole_ = true;
        rects_.clear();
        return;
    }
    for (const PixelRect& r : other.rects_) Insert(r);
}

void ScreenRegion::Insert(PixelRect r) {
    if (r.width <= 0 || r.height <= 0) return;
    // A joined rectangle may now reach others: join until it reaches none.
    for (bool joined = true; joined;) {
        joined = false;
        for (auto it = rects_.begin(); it != rects_.end(); ++it) {
            if (!Near(*it, r)) continue;
            r = Union(r, *it);
            // Erasing invalidates the iterator, hence the break and a fresh scan. Each join
            // shortens the list, so the loop ends.
            rects_.erase(it);
            joined = true;
            break;
        }
    }
    rects_.push_back(r);
    if (static_cast<int>(rects_.size()) > MOST_RECTS) JoinCheapestPair();
    // On a 1280 by 720 screen the limit is 645120 of 921600 pixels.
    if (static_cast<double>(pixels()) > WHOLE_SHARE * static_cast<double>(width_) * height_) {
        whole_ = true;
        rects_.clear();
    }
}

void ScreenRegion::JoinCheapestPair() {
    std::size_t bestA = 0, bestB = 1;
    long bestWaste = std::numeric_limits<long>::max();
    for (std::size_t a = 0; a < rects_.size(); ++a)
        for (std::size_t b = a + 1; b < rects_.size(); ++b) {
            // Pixels redrawn for nothing: two 10 by 10 squares at x = 0 and x = 30 have a 40 by 10
            // union, so 400 - 200 = 200.
            const long waste = Union(rects_[a], rects_[b]).area() - rects_[a].area() - rects_[b].area();
            if (waste < bestWaste) {
                bestWaste = waste;
                bestA = a;
                bestB = b;
            }
        }
    const PixelRect joined = Union(rects_[bestA], rects_[bestB]);
    // bestB is the larger index, so erasing it first leaves bestA valid.
    rects_.erase(rects_.begin() + static_cast<long>(bestB));
    rects_.erase(rects_.begin() + static_cast<long>(bestA));
    // The union may now reach a third rectangle, so it goes through Insert again. Nine less two
    // plus one is eight, so this does not recurse further.
    Insert(joined);
}

long ScreenRegion::pixels() const {
    if (whole_) return static_cast<long>(width_) * height_;
    long sum = 0;
    for (const PixelRect& r : rects_) sum += r.area();
    return sum;
}

std::vector<PixelRect> ScreenRegion::rects() const {
    if (whole_) return {{0, 0, width_, height_}};
    return rects_;
}

}  // namespace pobbin
