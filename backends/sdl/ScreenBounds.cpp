/*
 * World points and box corners are projected to pixels and stretch a float rectangle. Rounding and
 * clamping wait until the rectangle is read, so merging bounds does not widen them again. Once
 * whole_ is set, nothing here clears it.
 */
#include "backends/sdl/ScreenBounds.hpp"

#include <algorithm>
#include <cmath>

namespace pobbin {

namespace {
// Points closer to the eye plane than this (in clip-space w) do not project to a usable place.
constexpr float NEAR_W = 1e-4f;
}  // namespace

ScreenBounds ScreenBounds::Whole(int width, int height) {
    ScreenBounds b(width, height);
    b.whole_ = true;
    return b;
}

void ScreenBounds::AddClip(float x, float y, float w) {
    if (whole_) return;
    // Negated so that a NaN w also ends up here.
    if (!(w > NEAR_W) || !std::isfinite(x) || !std::isfinite(y)) {
        whole_ = true;
        return;
    }
    // Maps -1..1 to 0..width: on 800 pixels, x 1 with w 2 gives 0.5 and then 0.75 * 800 = 600.
    AddPixel((x / w * 0.5f + 0.5f) * static_cast<float>(width_), (y / w * 0.5f + 0.5f) * static_cast<float>(height_));
}

void ScreenBounds::AddWorldPoint(const Matrix4& m, const Vector3& p) {
    // The matrix is stored by columns. Its z row is left out, as depth does not move a point on
    // screen.
    const float* a = m.m;
    AddClip(a[0] * p.x + a[4] * p.y + a[8] * p.z + a[12], a[1] * p.x + a[5] * p.y + a[9] * p.z + a[13],
            a[3] * p.x + a[7] * p.y + a[11] * p.z + a[15]);
}

void ScreenBounds::AddBox(const Matrix4& toClip, const Vector3& lo, const Vector3& hi) {
    // Each bit of corner picks an axis end: 5 is binary 101, so hi.x, lo.y, hi.z.
    for (int corner = 0; corner < 8 && !whole_; ++corner)
        AddWorldPoint(toClip, {corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z});
}

void ScreenBounds::AddPixel(float x, float y) {
    minX_ = std::min(minX_, x);
    minY_ = std::min(minY_, y);
    maxX_ = std::max(maxX_, x);
    maxY_ = std::max(maxY_, y);
}

void ScreenBounds::AddAll(const ScreenBounds& other) {
    if (other.whole_) whole_ = true;
    // An empty rectangle still holds its inverted limits of 1e30 and -1e30, which would stretch
    // this one without bound if added as points.
    if (other.minX_ > other.maxX_) return;
    AddPixel(other.minX_, other.minY_);
    AddPixel(other.maxX_, other.maxY_);
}

// A span of 10.4 to 20.2 reads as 9 to 22. One wholly off the right edge clamps to the width at
// both ends, so its width is 0 although empty() is false.
int ScreenBounds::Left() const { return std::clamp(static_cast<int>(std::floor(minX_)) - 1, 0, width_); }
int ScreenBounds::Bottom() const { return std::clamp(static_cast<int>(std::floor(minY_)) - 1, 0, height_); }
int ScreenBounds::Right() const { return std::clamp(static_cast<int>(std::ceil(maxX_)) + 1, 0, width_); }
int ScreenBounds::Top() const { return std::clamp(static_cast<int>(std::ceil(maxY_)) + 1, 0, height_); }

// A rectangle that reaches all four edges counts as whole even with whole_ unset.
bool ScreenBounds::whole() const { return whole_ || (!empty() && Left() == 0 && Bottom() == 0 && Right() == width_ && Top() == height_); }
int ScreenBounds::x() const { return whole_ ? 0 : empty() ? 0 : Left(); }
int ScreenBounds::y() const { return whole_ ? 0 : empty() ? 0 : Bottom(); }
int ScreenBounds::width() const { return whole_ ? width_ : empty() ? 0 : Right() - Left(); }
int ScreenBounds::height() const { return whole_ ? height_ : empty() ? 0 : Top() - Bottom(); }

}  // namespace pobbin
