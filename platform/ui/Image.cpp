/*
 * Turns an image's sprite, colour and fill settings into a quad with its triangles for the canvas
 * draw list. AppendDraw resolves the object's placement, has BuildImageTriangles cut the shape,
 * and queues the quad if anything is left to see. Shapes are cut in 0..1 coordinates across the
 * rectangle; Builder maps each point to the screen and keeps the same pair beside it, so a partial
 * fill crops the sprite rather than squeezing it.
 */
#include "platform/ui/Image.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Log.hpp"
#include "platform/SceneObject.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Sprite.hpp"
#include "platform/ui/UiDrawList.hpp"

namespace pobbin {

void Image::SetSprite(std::string_view spriteName) { sprite = Sprite::Load(spriteName); }

// NaN and infinities become 1, a full image; clamping alone would let NaN through.
void Image::SetFillAmount(float value) { fillAmount_ = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 1.0f; }

// The limit follows the fill method in force now, so set fillMethod first: origin 2 is kept for
// Radial360 but becomes 0 for Horizontal.
void Image::SetFillOrigin(int origin) {
    int limit = fillMethod == FillMethod::Radial360 ? 3 : 1;
    if (origin < 0 || origin > limit) {
        Log::Warning("ui", "fill origin " + std::to_string(origin) + " does not exist on '" + gameObject().name +
                               "'; using 0");
        origin = 0;
    }
    fillOrigin_ = origin;
}

void Image::AppendDraw(UiCanvasDraw& out, float opacity) const {
    RectTransform::Placement p = RectTransform::ResolveObject(gameObject());
    UiQuad q;
    const Rect& r = p.rect;
    q.corners = {p.Apply({r.xMin(), r.yMin()}), p.Apply({r.xMin(), r.yMax()}), p.Apply({r.xMax(), r.yMax()}),
                 p.Apply({r.xMax(), r.yMin()})};
    q.color = color;
    q.color.a *= opacity;
    if (sprite) {
        q.spriteName = sprite->name;
        q.sprite = sprite;
    }
    q.filled = type == ImageType::Filled;
    q.fillMethod = fillMethod;
    q.fillAmount = fillAmount_;
    // fillMethod can change after the origin was checked; a 3 stored for Radial360 becomes 1 for
    // Horizontal here.
    q.fillOrigin = std::clamp(fillOrigin_, 0, fillMethod == FillMethod::Radial360 ? 3 : 1);
    q.fillClockwise = fillClockwise;
    q.triangles = BuildImageTriangles(r, p.m, q.filled, fillMethod, fillAmount_, q.fillOrigin, fillClockwise);
    if (q.triangles.empty() || q.color.a <= 0) return;
    out.commands.emplace_back(std::move(q));
}

namespace {

struct Builder {
    const Rect& rect;
    const float* m;
    std::vector<UiVertex>& out;

    void Vertex(float u, float v) {
        float x = rect.x + u * rect.width, y = rect.y + v * rect.height;
        out.push_back({{m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]}, {u, v}});
    }
    void Box(float u0, float v0, float u1, float v1) {
        Vertex(u0, v0), Vertex(u0, v1), Vertex(u1, v1);
        Vertex(u0, v0), Vertex(u1, v1), Vertex(u1, v0);
    }
};

// The point where a ray from the centre at that angle (degrees) leaves the unit square.
Vector2 EdgePoint(double degrees) {
    double a = degrees * std::numbers::pi / 180.0;
    double dx = std::cos(a), dy = std::sin(a);
    // Stretches the longer component to 0.5, which lands on the edge: at 45 degrees both are
    // 0.707, t is 0.707 and the point is (1, 1).
    double t = 0.5 / std::max(std::fabs(dx), std::fabs(dy));
    return {static_cast<float>(0.5 + dx * t), static_cast<float>(0.5 + dy * t)};
}

// Fans triangles out from the centre, with a break at each corner the sweep passes, since a
// straight side there would cut the corner off. A clockwise half fill from the bottom has steps 0,
// 45, 135 and 180: three triangles, by way of the lower-left and upper-left corners.
void Radial(Builder& b, float amount, int origin, bool clockwise) {
    static constexpr double START[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    double start = START[origin];
    double dir = clockwise ? -1 : 1;
    double sweep = amount * 360.0;
    std::vector<double> steps{0};
    for (double corner : {45.0, 135.0, 225.0, 315.0}) {
        // Degrees travelled from the start to this corner. The signed difference can be as low as
        // -405, so 720 is added to keep fmod's result from going negative.
        double phi = std::fmod((corner - start) * dir + 720.0, 360.0);
        if (phi > 0 && phi < sweep) steps.push_back(phi);
    }
    std::sort(steps.begin(), steps.end());
    steps.push_back(sweep);
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        Vector2 p0 = EdgePoint(start + dir * steps[i]);
        Vector2 p1 = EdgePoint(start + dir * steps[i + 1]);
        b.Vertex(0.5f, 0.5f);
        b.Vertex(p0.x, p0.y);
        b.Vertex(p1.x, p1.y);
    }
}

}  // namespace

std::vector<UiVertex> BuildImageTriangles(const Rect& rect, const float placement[6], bool filled, FillMethod method,
                                          float amount, int origin, bool clockwise) {
    std::vector<UiVertex> out;
    if (rect.width == 0 || rect.height == 0) return out;
    Builder b{rect, placement, out};
    if (!filled || amount >= 1) {
        b.Box(0, 0, 1, 1);
        return out;
    }
    if (amount <= 0) return out;
    switch (method) {
        case FillMethod::Horizontal:
            origin == FILL_ORIGIN_RIGHT ? b.Box(1 - amount, 0, 1, 1) : b.Box(0, 0, amount, 1);
            break;
        case FillMethod::Vertical:
            origin == FILL_ORIGIN_TOP ? b.Box(0, 1 - amount, 1, 1) : b.Box(0, 0, 1, amount);
            break;
        case FillMethod::Radial360:
            Radial(b, amount, std::clamp(origin, 0, 3), clockwise);
            break;
    }
    return out;
}

}  // namespace pobbin
