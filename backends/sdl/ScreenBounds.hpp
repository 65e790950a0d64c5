#pragma once
#include "platform/Matrix4.hpp"
#include "platform/Vector3.hpp"

namespace pobbin {

// The pixels a frame's drawing can touch, as a rectangle on the drawable with y up (as OpenGL
// counts). Starts empty; grows by the points drawn; becomes the whole drawable when a point cannot
// be placed on screen (at or behind the eye).
class ScreenBounds {
public:
    ScreenBounds() = default;
    ScreenBounds(int width, int height) : width_(width), height_(height) {}
    static ScreenBounds Whole(int width, int height);

    // A point in world space seen through viewProjection.
    void AddWorldPoint(const Matrix4& viewProjection, const Vector3& p);
    // The eight corners of a box in an object's space, placed by toClip (view-projection times model).
    void AddBox(const Matrix4& toClip, const Vector3& boxMin, const Vector3& boxMax);
    // A point in drawable pixels with y up.
    void AddPixel(float x, float y);
    void AddAll(const ScreenBounds& other);
    void MakeWhole() { whole_ = true; }

    bool empty() const { return !whole_ && minX_ > maxX_; }
    bool whole() const;
    // The covered rectangle in whole pixels, clamped to the drawable, widened by a pixel each way
    // for edges that round outwards.
    int x() const;
    int y() const;
    int width() const;
    int height() const;
    int pixels() const { return width() * height(); }

private:
    void AddClip(float x, float y, float w);
    int Left() const;
    int Bottom() const;
    int Right() const;
    int Top() const;

    int width_ = 0, height_ = 0;
    bool whole_ = false;
    float minX_ = 1e30f, minY_ = 1e30f, maxX_ = -1e30f, maxY_ = -1e30f;
};

}  // namespace pobbin
