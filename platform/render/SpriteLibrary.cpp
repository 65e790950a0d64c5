/*
 * Paints the built-in pictures from signed distance functions and keeps them with the registered
 * ones in one store for the whole process. A lookup tries the store first, then the table of
 * built-in makers, and stores what a maker paints so that later lookups reuse it. A name found in
 * neither is logged once and gives null. Shapes combine by taking the smallest distance, and
 * subtracting a number from a distance thickens a line by that much on both sides.
 */
#include "platform/render/SpriteLibrary.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <set>

#include "platform/Log.hpp"

namespace pobbin {

namespace {

constexpr int SIZE = 128;
constexpr float PI = std::numbers::pi_v<float>;

// Shapes are signed distances on a square from -1 to 1 (negative inside), +y up the picture.
using Shape = std::function<float(float, float)>;

// Distance from a point to the segment a-b. The nearest point is the projection at fraction t,
// clamped so that past an end the distance is to that end, which gives lines round caps. The two
// ends must differ, or the division is by zero.
float Segment(float px, float py, float ax, float ay, float bx, float by) {
    float dx = bx - ax, dy = by - ay;
    float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

// Two arms drop 0.42 from the tip and spread 0.55 to each side; width is half the thickness of the
// stroke.
float Chevron(float x, float y, float tipY, float width) {
    float a = Segment(x, y, -0.55f, tipY - 0.42f, 0, tipY);
    float b = Segment(x, y, 0.55f, tipY - 0.42f, 0, tipY);
    return std::min(a, b) - width;
}

// An arc of radius r from angle a0 to a1 (radians, counter-clockwise), as a band of half-width w.
float Arc(float x, float y, float r, float a0, float a1, float w) {
    // atan2 gives -PI to PI, so whole turns are added until the angle is at least a0. With a0 at
    // 1.1 PI, a point straight below starts at -0.5 PI and becomes 1.5 PI.
    float angle = std::atan2(y, x);
    while (angle < a0) angle += 2 * PI;
    if (angle <= a1) return std::fabs(std::hypot(x, y) - r) - w;
    // Outside the span the nearest part of the arc is one of its two ends, which therefore get
    // round caps.
    float d0 = std::hypot(x - r * std::cos(a0), y - r * std::sin(a0));
    float d1 = std::hypot(x - r * std::cos(a1), y - r * std::sin(a1));
    return std::min(d0, d1) - w;
}

// An arrow head at (x0, y0) pointing along angle a.
float Head(float x, float y, float x0, float y0, float a, float w) {
    float bx = std::cos(a), by = std::sin(a);
    // The direction turned a quarter turn counter-clockwise; each barb runs 0.32 back from the tip
    // and 0.26 to one side along it.
    float nx = -by, ny = bx;
    float l = Segment(x, y, x0, y0, x0 - 0.32f * bx + 0.26f * nx, y0 - 0.32f * by + 0.26f * ny);
    float r = Segment(x, y, x0, y0, x0 - 0.32f * bx - 0.26f * nx, y0 - 0.32f * by - 0.26f * ny);
    return std::min(l, r) - w;
}

float Arrows(float x, float y, int count) {
    const float spacing = 0.42f;
    // Keeps the stack centred whatever the count: three arrows have tips at 0.62, 0.2 and -0.22, a
    // single one at 0.2.
    float top = 0.2f + spacing * static_cast<float>(count - 1) / 2;
    float d = 1e9f;
    for (int i = 0; i < count; ++i) d = std::min(d, Chevron(x, y, top - spacing * static_cast<float>(i), 0.13f));
    return d;
}

float Spin(float x, float y, bool clockwise) {
    // Mirroring the sample point mirrors the picture, so only the counter-clockwise mark has to be
    // built.
    if (clockwise) x = -x;
    float a0 = -0.25f * PI, a1 = 1.3f * PI;
    float d = Arc(x, y, 0.6f, a0, a1, 0.11f);
    float ex = 0.6f * std::cos(a1), ey = 0.6f * std::sin(a1);
    // The arc ends at a1, and a quarter turn further is its direction of travel there, so the head
    // continues the curve.
    return std::min(d, Head(x, y, ex, ey, a1 + PI / 2, 0.11f));
}

// Two arcs of 0.8 PI, above and below, leave gaps at the left and right; each has a head at its
// counter-clockwise end, so both point the same way round.
float Flip(float x, float y) {
    float d = Arc(x, y, 0.55f, 0.1f * PI, 0.9f * PI, 0.1f);
    d = std::min(d, Arc(x, y, 0.55f, 1.1f * PI, 1.9f * PI, 0.1f));
    d = std::min(d, Head(x, y, 0.55f * std::cos(0.9f * PI), 0.55f * std::sin(0.9f * PI), 0.9f * PI + PI / 2, 0.1f));
    d = std::min(d, Head(x, y, 0.55f * std::cos(1.9f * PI), 0.55f * std::sin(1.9f * PI), 1.9f * PI + PI / 2, 0.1f));
    return d;
}

float Star(float x, float y) {
    // Distance to a five-pointed star outline, filled.
    float best = 1e9f;
    bool inside = false;
    constexpr int N = 10;
    float px[N], py[N];
    for (int i = 0; i < N; ++i) {
        // Even corners are the tips and odd ones the notches; starting at PI / 2 puts a tip
        // straight up.
        float r = (i % 2 == 0) ? 0.9f : 0.38f;
        float a = PI / 2 + static_cast<float>(i) * PI / 5;
        px[i] = r * std::cos(a);
        py[i] = r * std::sin(a);
    }
    for (int i = 0, j = N - 1; i < N; j = i++) {
        best = std::min(best, Segment(x, y, px[j], py[j], px[i], py[i]));
        // Even-odd test: each edge crossed to the right of the point flips inside. The check that
        // the edge straddles y comes first, so the division never meets a level edge.
        if (((py[i] > y) != (py[j] > y)) && (x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i])) inside = !inside;
    }
    return inside ? -best : best;
}

float Crumble(float x, float y) {
    // A cracked tile: jagged lines running out from near the centre.
    const float pts[][2] = {{-0.05f, 0.05f}, {0.25f, 0.3f}, {0.3f, 0.65f}, {0.62f, 0.85f}};
    const float pts2[][2] = {{-0.05f, 0.05f}, {-0.35f, -0.1f}, {-0.5f, -0.45f}, {-0.85f, -0.55f}};
    const float pts3[][2] = {{-0.05f, 0.05f}, {0.2f, -0.25f}, {0.55f, -0.3f}, {0.8f, -0.7f}};
    const float pts4[][2] = {{-0.05f, 0.05f}, {-0.3f, 0.35f}, {-0.7f, 0.45f}};
    float d = 1e9f;
    // Each crack of n points has n - 1 segments, hence three rounds here and two for pts4; a new
    // point needs its loop bound raised too. All four start at the same point, so they join.
    for (int i = 0; i < 3; ++i) d = std::min(d, Segment(x, y, pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1]));
    for (int i = 0; i < 3; ++i) d = std::min(d, Segment(x, y, pts2[i][0], pts2[i][1], pts2[i + 1][0], pts2[i + 1][1]));
    for (int i = 0; i < 3; ++i) d = std::min(d, Segment(x, y, pts3[i][0], pts3[i][1], pts3[i + 1][0], pts3[i + 1][1]));
    for (int i = 0; i < 2; ++i) d = std::min(d, Segment(x, y, pts4[i][0], pts4[i][1], pts4[i + 1][0], pts4[i + 1][1]));
    return d - 0.07f;
}

// Samples the shape once at the centre of each pixel. Row 0 is the top of the picture, so y falls
// as j grows.
Bitmap Paint(const Shape& shape) {
    Bitmap img(SIZE, SIZE);
    const float pixel = 2.0f / SIZE;
    for (int j = 0; j < SIZE; ++j) {
        for (int i = 0; i < SIZE; ++i) {
            float x = -1 + (static_cast<float>(i) + 0.5f) * pixel;
            float y = 1 - (static_cast<float>(j) + 0.5f) * pixel;
            // The distance in pixels becomes a soft edge one pixel wide: half a pixel inside is
            // fully opaque, half a pixel outside is clear, and an edge through the centre gives
            // 0.5, stored as alpha 128.
            float coverage = std::clamp(0.5f - shape(x, y) / pixel, 0.0f, 1.0f);
            std::uint8_t* p = img.At(i, j);
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(coverage * 255));
        }
    }
    return img;
}

// Soft radial falloff: alpha from the centre to the rim by a curve.
Bitmap PaintRadial(const std::function<float(float)>& falloff) {
    Bitmap img(SIZE / 2, SIZE / 2);
    for (int j = 0; j < img.height; ++j) {
        for (int i = 0; i < img.width; ++i) {
            float x = -1 + (static_cast<float>(i) + 0.5f) * 2 / static_cast<float>(img.width);
            float y = -1 + (static_cast<float>(j) + 0.5f) * 2 / static_cast<float>(img.height);
            // In the corners the distance passes 1, up to about 1.4, so a falloff must fade to
            // nothing by the rim or the square shows.
            float a = std::clamp(falloff(std::hypot(x, y)), 0.0f, 1.0f);
            std::uint8_t* p = img.At(i, j);
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(a * 255));
        }
    }
    return img;
}

const std::map<std::string, std::function<Bitmap()>, std::less<>>& BuiltIns() {
    // Nothing is painted when the table is built; a maker runs only when called. The transparent
    // comparison lets a string_view be looked up without building a string.
    static const std::map<std::string, std::function<Bitmap()>, std::less<>> table = {
        {"arrow-1", [] { return Paint([](float x, float y) { return Arrows(x, y, 1); }); }},
        {"arrow-2", [] { return Paint([](float x, float y) { return Arrows(x, y, 2); }); }},
        {"arrow-3", [] { return Paint([](float x, float y) { return Arrows(x, y, 3); }); }},
        {"spin-cw", [] { return Paint([](float x, float y) { return Spin(x, y, true); }); }},
        {"spin-ccw", [] { return Paint([](float x, float y) { return Spin(x, y, false); }); }},
        {"flip", [] { return Paint(Flip); }},
        {"warp", [] {
             return Paint([](float x, float y) {
                 float r = std::hypot(x, y);
                 // The union of two rings and a central disc.
                 return std::min({std::fabs(r - 0.72f) - 0.09f, std::fabs(r - 0.42f) - 0.08f, r - 0.14f});
             });
         }},
        {"crumble", [] { return Paint(Crumble); }},
        {"ring", [] { return Paint([](float x, float y) { return std::fabs(std::hypot(x, y) - 0.75f) - 0.12f; }); }},
        {"circle", [] { return Paint([](float x, float y) { return std::hypot(x, y) - 0.85f; }); }},
        {"star", [] { return Paint(Star); }},
        {"cross", [] {
             return Paint([](float x, float y) {
                 return std::min(Segment(x, y, -0.6f, -0.6f, 0.6f, 0.6f), Segment(x, y, -0.6f, 0.6f, 0.6f, -0.6f)) - 0.14f;
             });
         }},
        {"dash", [] { return Paint([](float x, float y) { return Segment(x, y, -0.7f, 0, 0.7f, 0) - 0.22f; }); }},
        {"tile", [] {
             return Paint([](float x, float y) {
                 // A box of half-size 0.72 rounded by 0.16 reaches 0.88; the absolute value below
                 // keeps only a band around that edge, from 0.81 to 0.95 on the sides.
                 float qx = std::fabs(x) - 0.72f, qy = std::fabs(y) - 0.72f;
                 float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - 0.16f;
                 return std::fabs(outside) - 0.07f;
             });
         }},
        {"soft-dot", [] { return PaintRadial([](float r) { return std::exp(-r * r * 4.5f) * (r < 1 ? 1.0f : 0.0f); }); }},
        {"blob", [] {
             return PaintRadial([](float r) {
                 float t = std::clamp(1 - r, 0.0f, 1.0f);
                 // A smooth step: level at both centre and rim, with alpha 0.5 halfway out.
                 return t * t * (3 - 2 * t);
             });
         }},
    };
    return table;
}

struct Store {
    // A map keeps its elements in place as others are added, so pointers handed out by Find stay
    // valid.
    std::map<std::string, Bitmap, std::less<>> images;
    std::set<std::string, std::less<>> reportedMissing;
};

// Made on first use, so it is ready even for a call during static initialisation.
Store& TheStore() {
    static Store store;
    return store;
}

}  // namespace

// The pointer belongs to the store and lasts until ResetForTests. Because the store is searched
// first, a registered picture wins over a built-in of the same name.
const Bitmap* SpriteLibrary::Find(std::string_view name) {
    Store& s = TheStore();
    if (auto it = s.images.find(name); it != s.images.end()) return &it->second;
    if (auto b = BuiltIns().find(name); b != BuiltIns().end()) return &s.images.emplace(std::string(name), b->second()).first->second;
    // insert reports true only for a name not seen before, which limits the warning to one; an
    // empty name gives null silently.
    if (!name.empty() && s.reportedMissing.insert(std::string(name)).second)
        Log::Warning("render", "unknown sprite '" + std::string(name) + "'; drawn plain");
    return nullptr;
}

void SpriteLibrary::Register(std::string name, Bitmap image) {
    if (image.empty()) {
        Log::Warning("render", "sprite '" + name + "' has no pixels; not registered");
        return;
    }
    // Replaces a picture of the same name in place, so pointers already handed out show the new
    // one.
    TheStore().images[std::move(name)] = std::move(image);
}

bool SpriteLibrary::Has(std::string_view name) {
    // Neither paints a built-in nor logs a missing name.
    return TheStore().images.count(name) > 0 || BuiltIns().count(name) > 0;
}

std::vector<std::string> SpriteLibrary::BuiltInNames() {
    std::vector<std::string> names;
    for (const auto& [name, make] : BuiltIns()) names.push_back(name);
    return names;
}

// Ends the life of every pointer from Find; built-ins are painted again when next asked for.
void SpriteLibrary::ResetForTests() {
    TheStore().images.clear();
    TheStore().reportedMissing.clear();
}

}  // namespace pobbin
