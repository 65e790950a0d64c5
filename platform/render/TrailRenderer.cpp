#include "platform/render/TrailRenderer.hpp"

#include <algorithm>

#include "platform/Time.hpp"
#include "platform/Transform.hpp"

namespace pobbin {

namespace {
constexpr std::size_t MAX_POINTS = 256;
}

void TrailRenderer::OnEnable() {
    // A trail switched back on starts where the object is, not where it was switched off.
    points_.clear();
}

void TrailRenderer::LateUpdate() {
    const double now = Time::time;
    if (time <= 0) {
        points_.clear();
        return;
    }
    points_.erase(std::remove_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.time > time; }),
                  points_.end());
    if (emitting) Record(transform().position(), now);
}

void TrailRenderer::Record(const Vector3& position, double now) {
    // The head follows the object each frame; it becomes a fixed point once it is far enough from
    // the previous fixed point.
    if (points_.size() >= 2) {
        const Point& previous = points_[points_.size() - 2];
        if (Vector3::Distance(previous.position, points_.back().position) < minVertexDistance) {
            points_.back() = {position, now};
            return;
        }
    }
    if (!points_.empty() && Vector3::Distance(points_.back().position, position) < 1e-5f) {
        points_.back().time = now;
        return;
    }
    points_.push_back({position, now});
    if (points_.size() > MAX_POINTS) points_.erase(points_.begin());
}

}  // namespace pobbin
