#pragma once
#include <vector>

#include "platform/Color.hpp"
#include "platform/Vector3.hpp"
#include "platform/render/Renderer.hpp"

namespace pobbin {

// A ribbon behind a moving object: it records the object's world position (on game time) and draws
// a band through the points of the last `time` seconds, turned towards the camera, thinning and
// fading from the object backwards. A time of 0 or less draws nothing and forgets the points.
class TrailRenderer : public Renderer {
public:
    struct Point {
        Vector3 position;
        double time;
    };

    float time = 0.4f;  // seconds a point lives
    float startWidth = 0.4f;
    float endWidth = 0.0f;
    Color startColor{1, 1, 1, 0.8f};
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.1f;  // a new point only once the object has moved this far
    bool emitting = true;

    void Clear() { points_.clear(); }
    // Oldest first; the object's current position is the last point while emitting.
    const std::vector<Point>& points() const { return points_; }

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Record(const Vector3& position, double now);

    std::vector<Point> points_;
};

}  // namespace pobbin
