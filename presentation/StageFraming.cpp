#include "presentation/StageFraming.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/SceneObject.hpp"
#include "platform/Screen.hpp"
#include "platform/render/Camera.hpp"

namespace pobbin {

namespace {

constexpr float INSET = 0.03f;  // of the area, so a flag's tip never touches its edge

// The camera's offsets on one axis that keep every point between lo and hi of the view there
// (tangents of the half angle times the device coordinate), at a camera depth w.
struct Span {
    float low = -std::numeric_limits<float>::max(), high = std::numeric_limits<float>::max();
    bool Empty() const { return low > high; }
};

Span Offsets(const std::vector<Vector3>& local, int axis, float w, float lo, float hi) {
    Span s;
    for (const Vector3& p : local) {
        const float across = axis == 0 ? p.x : p.y;
        const float depth = p.z - w;
        s.low = std::max(s.low, across - hi * depth);
        s.high = std::min(s.high, across - lo * depth);
    }
    return s;
}
}  // namespace

// With the rotation fixed the fit is one number, the depth: each point's place on the screen is
// linear in the camera's sideways and upward offsets at a given depth, and backing off only widens
// the offsets that fit. So the depth is found by halving, and the offsets are the middle of what fits.
Vector3 StageFraming::FitEye(const Quaternion& rotation, float fieldOfView, float aspect,
                             const std::vector<Vector3>& points, const ScreenArea& area) {
    const Vector3 right = rotation * Vector3{1, 0, 0}, up = rotation * Vector3{0, 1, 0}, forward = rotation * Vector3{0, 0, 1};
    std::vector<Vector3> local;
    float nearest = std::numeric_limits<float>::max();
    for (const Vector3& p : points) {
        local.push_back({Vector3::Dot(p, right), Vector3::Dot(p, up), Vector3::Dot(p, forward)});
        nearest = std::min(nearest, local.back().z);
    }
    const float ty = std::tan(fieldOfView * 3.14159265f / 360.0f), tx = ty * aspect;
    const float insetX = (area.right - area.left) * INSET, insetY = (area.top - area.bottom) * INSET;
    const float xl = (2 * (area.left + insetX) - 1) * tx, xr = (2 * (area.right - insetX) - 1) * tx;
    const float yb = (2 * (area.bottom + insetY) - 1) * ty, yt = (2 * (area.top - insetY) - 1) * ty;
    auto fits = [&](float w) {
        return !Offsets(local, 0, w, xl, xr).Empty() && !Offsets(local, 1, w, yb, yt).Empty();
    };
    float close = nearest - 0.5f, far = nearest - 1000.0f;
    if (fits(close)) far = close;
    for (int i = 0; i < 48 && close - far > 1e-3f; ++i) {
        const float mid = (close + far) / 2;
        (fits(mid) ? far : close) = mid;
    }
    const Span sx = Offsets(local, 0, far, xl, xr), sy = Offsets(local, 1, far, yb, yt);
    return right * ((sx.low + sx.high) / 2) + up * ((sy.low + sy.high) / 2) + forward * far;
}

void StageFraming::Start() { Frame(); }

void StageFraming::Update() {
    Key now{Screen::width, Screen::height, freeAreas ? freeAreas() : std::vector<ScreenArea>{}};
    if (!(now == framedFor_)) Frame();
}

void StageFraming::Frame() {
    framedFor_ = {Screen::width, Screen::height, freeAreas ? freeAreas() : std::vector<ScreenArea>{}};
    const Camera* camera = gameObject().GetComponent<Camera>();
    if (framedFor_.areas.empty() || points.empty() || !camera || Screen::width <= 0 || Screen::height <= 0) {
        transform().SetPosition(authoredEye);
        return;
    }
    const float aspect = static_cast<float>(Screen::width) / static_cast<float>(Screen::height);
    // The nearest camera shows the stage largest.
    const Quaternion rotation = transform().rotation();
    const Vector3 forward = rotation * Vector3{0, 0, 1};
    std::optional<Vector3> best;
    for (const ScreenArea& area : framedFor_.areas) {
        const Vector3 eye = FitEye(rotation, camera->fieldOfView, aspect, points, area);
        if (!best || Vector3::Dot(eye, forward) > Vector3::Dot(*best, forward)) best = eye;
    }
    transform().SetPosition(*best);

}

}  // namespace pobbin
