/*
 * Draws the HUD's pictures from distance functions instead of image files. Register and Card store
 * a maker under each name; when it runs, Paint looks in a map kept for the whole process and, on a
 * miss, has PaintNow wrap the painter in a sprite. The painter is then asked for a distance and a
 * colour at the centre of each pixel. Shapes combine through their distances: min joins two, max
 * keeps their overlap.
 */
#include "content/HudSprites.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/Color.hpp"
#include "platform/ui/Sprite.hpp"

namespace pobbin {

namespace {
constexpr float PI = 3.14159265f;

// A shape is a signed distance in pixels (negative inside) with the colour at that point.
struct Ink {
    // Measured in the painter's own units, where 1 is half the picture's shorter side; PaintNow
    // multiplies by that half to get pixels.
    float distance;
    Color color;
};
using Painter = std::function<Ink(float x, float y)>;  // x, y from -1 to 1, y up

// Adding 0.5 rounds to nearest, so 0.5 gives 128. Nothing is clamped here, so a painter must keep
// its colours from 0 to 1.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(v * 255 + 0.5f); }  // v from 0 to 1

// Any callable painter: a card's inlines, which matters at the size of a whole page. The pixels are
// painted when something first draws the sprite.
template <class PaintFn>
std::shared_ptr<Sprite> PaintNow(const std::string& name, int width, int height, const PaintFn& paint) {
    // The lambda runs later, so it holds copies of the size and the painter, not references.
    return Sprite::Painted(name, width, height, [width, height, paint] {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4));
        // The shorter side sets the scale, so shapes keep their proportions. On a 200x100 picture
        // y stays within 1 of the middle but x reaches almost 2.
        const float half = static_cast<float>(std::min(width, height)) / 2;
        for (int py = 0; py < height; ++py) {
            // Row 0 is the top: at height 128 it gives (64 - 0.5) / 64, about 0.99.
            const float y = (static_cast<float>(height) / 2 - static_cast<float>(py) - 0.5f) / half;
            std::uint8_t* p = &rgba[static_cast<std::size_t>(py * width * 4)];
            for (int px = 0; px < width; ++px, p += 4) {
                const float x = (static_cast<float>(px) + 0.5f - static_cast<float>(width) / 2) / half;
                const Ink ink = paint(x, y);
                // One pixel of soft edge keeps every outline smooth at any size.
                const float coverage = std::clamp(0.5f - ink.distance * half, 0.0f, 1.0f);
                p[0] = Byte(ink.color.r);
                p[1] = Byte(ink.color.g);
                p[2] = Byte(ink.color.b);
                // The soft edge goes into alpha alone and the colour stays unmultiplied. A point
                // right on the outline has distance 0, so coverage 0.5 and half its alpha.
                p[3] = Byte(ink.color.a * coverage);
            }
        }
        return rgba;
    });
}

// A picture depends on nothing but its name and size, and a sprite never changes once made: each is
// painted once a process, however often the resource store is emptied (every stage run in the tools).
template <class PaintFn>
std::shared_ptr<Sprite> Paint(const std::string& name, int width, int height, const PaintFn& paint) {
    static std::map<std::string, std::shared_ptr<Sprite>> painted;
    // The painter is not part of the key, so two different pictures of one size must not share a
    // name: the second would get the first one's sprite.
    const std::string key = name + "@" + std::to_string(width) + "x" + std::to_string(height);
    auto found = painted.find(key);
    if (found != painted.end()) return found->second;
    return painted[key] = PaintNow(name, width, height, paint);
}

float Circle(float x, float y, float r) { return std::hypot(x, y) - r; }
// w is half the band's thickness: r 0.82 with w 0.1 covers radii 0.72 to 0.92.
float Ring(float x, float y, float r, float w) { return std::fabs(std::hypot(x, y) - r) - w; }
// hx and hy are half sizes with the rounding included. The box is shrunk by r, measured, then
// grown back by r, which rounds the corners. At the centre of a 0.15 by 0.55 box with r 0.08, qx
// is -0.07 and the result -0.15, the depth to the nearest side.
float Box(float x, float y, float hx, float hy, float r) {
    const float qx = std::fabs(x) - hx + r, qy = std::fabs(y) - hy + r;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}
// A stroke of half thickness w. Clamping t keeps the nearest point between the two ends, which
// rounds them off. The ends must differ, or the division is by zero.
float Segment(float x, float y, float ax, float ay, float bx, float by, float w) {
    float dx = bx - ax, dy = by - ay;
    float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(x - ax - t * dx, y - ay - t * dy) - w;
}
// A five-pointed star of outer radius r.
float Star(float x, float y, float r) {
    // With x given first the angle is measured from straight up, so one tip points upward.
    float a = std::atan2(x, y);
    float sector = 2 * PI / 5;
    // Folds every angle onto the tip nearest to it, within 36 degrees either side. The added 4 PI
    // is ten whole sectors: it keeps fmod's input positive without moving the result. For example,
    // 80 degrees becomes 8.
    a = std::fmod(a + sector / 2 + 4 * PI, sector) - sector / 2;
    float d = std::hypot(x, y);
    float inner = r * 0.45f;
    // Between the tip (a = 0) and the notch (a = +-sector/2) the edge runs straight.
    float edge = inner + (r - inner) * (1 - std::fabs(a) / (sector / 2));
    // The gap along the radius overstates the distance to a slanted edge, hence the scaling. Medal
    // uses just the sign, which scaling leaves alone.
    return (d - edge) * 0.6f;
}
float Triangle(float x, float y, float ax, float ay, float bx, float by, float cx, float cy) {
    auto side = [&](float px, float py, float qx, float qy) {
        float nx = qy - py, ny = px - qx, len = std::hypot(nx, ny);
        // Dividing by the side's length turns the product into a distance, so no two corners may
        // coincide.
        return ((x - px) * nx + (y - py) * ny) / len;
    };
    // Either winding: inside is where all three sides agree.
    float s1 = side(ax, ay, bx, by), s2 = side(bx, by, cx, cy), s3 = side(cx, cy, ax, ay);
    return std::min(std::max({s1, s2, s3}), std::max({-s1, -s2, -s3}));
}

Painter Medal(Color base) {
    Color rim(base.r * 0.78f, base.g * 0.78f, base.b * 0.78f, 1);
    Color light(std::min(1.0f, base.r * 1.15f + 0.1f), std::min(1.0f, base.g * 1.15f + 0.1f),
                std::min(1.0f, base.b * 1.15f + 0.1f), 1);
    // The distance is the outer circle's throughout, so only the outline is soft; star, face and
    // rim merely pick the colour. They are tested from the innermost out, as the face's circle
    // also contains the star.
    return [=](float x, float y) {
        float outer = Circle(x, y, 0.94f);
        if (Star(x, y, 0.52f) < 0) return Ink{outer, light};
        if (Circle(x, y, 0.76f) < 0) return Ink{outer, base};
        return Ink{outer, rim};
    };
}

Painter Chevron(float angle, bool held) {
    const Color ink(1, 1, 1, held ? 1.0f : 0.85f);
    return [=](float x, float y) {
        // Turns the point back by the angle, so one triangle serves all directions. For the up
        // arrow, (0, 0.9) becomes u = 0.9, v = 0, just below the tip.
        float c = std::cos(angle), s = std::sin(angle);
        float u = c * x + s * y, v = -s * x + c * y;  // u points along the arrow
        return Ink{Triangle(u, v, 0.92f, 0, 0.6f, 0.26f, 0.6f, -0.26f), ink};
    };
}

// The pad: a round base with four arrows; the held one stands out on a darker patch.
Painter Pad(int held) {
    // A held of -1 matches no direction and leaves the pad at rest. The patch is coloured before
    // its arrow so that the arrow stays on top.
    return [=](float x, float y) {
        Ink best{Circle(x, y, 0.98f), Color(0.17f, 0.18f, 0.26f, 0.55f)};
        for (int d = 0; d < 4; ++d) {
            float angle = PI / 2 - static_cast<float>(d) * PI / 2;  // up, right, down, left
            if (d == held) {
                float px = std::cos(angle) * 0.62f, py = std::sin(angle) * 0.62f;
                if (Circle(x - px, y - py, 0.34f) < 0) best.color = Color(0.17f, 0.18f, 0.26f, 0.9f);
            }
            Ink arrow = Chevron(angle, d == held)(x, y);
            if (arrow.distance < 0) best.color = arrow.color;
        }
        return best;
    };
}

// A padlock; open, its shackle lifts and swings aside.
Painter Lock(bool open) {
    return [=](float x, float y) {
        float body = Box(x, y + 0.32f, 0.62f, 0.46f, 0.14f);
        // Shifting the point right and down moves the shackle left and up. Its cut ends rise from
        // -0.1 to 0.08, still under the body's top at 0.14, so the two stay joined.
        float sx = open ? x + 0.34f : x, sy = open ? y - 0.18f : y;
        float shackle = std::max(Ring(sx, sy - 0.2f, 0.4f, 0.1f), -(sy - 0.2f) - 0.3f);
        float hole = Circle(x, y + 0.3f, 0.12f);
        if (body < 0 && hole < 0) return Ink{-hole, Color(0.17f, 0.18f, 0.26f, 1)};
        return Ink{std::min(body, shackle), Color::White()};
    };
}

void RegisterPainted(const std::string& name, int size, Painter painter) {
    Sprite::Register(name, [name, size, painter] { return Paint(name, size, size, painter); });
}
}  // namespace

std::shared_ptr<Sprite> HudSprites::Card(int width, int height, int radius) {
    const std::string name = "Card " + std::to_string(width) + "x" + std::to_string(height) + "r" + std::to_string(radius);
    // The name holds both size and radius, so equal cards share one asset and different ones never
    // collide.
    if (Resources::HasAsset(name)) return Sprite::Load(name);
    const int w = width * 2, h = height * 2;
    // This must match the half in PaintNow, as the painter receives its units. A 520x28 card of
    // radius 14 is painted at 1040x56: half is 28, hx about 18.6, hy 1 and r 1, giving fully round
    // ends.
    const float half = static_cast<float>(std::min(w, h)) / 2;
    const float hx = static_cast<float>(w) / 2 / half, hy = static_cast<float>(h) / 2 / half;
    const float r = static_cast<float>(radius * 2) / half;
    Sprite::Register(name, [=] {
        return Paint(name, w, h, [=](float x, float y) { return Ink{Box(x, y, hx - 0.01f, hy - 0.01f, r), Color::White()}; });
    });
    return Sprite::Load(name);
}

void HudSprites::Register() {
    // One name stands for the whole set, so repeated calls do nothing. If the store has been
    // emptied, the names are registered again and Paint returns any sprites already made.
    if (Resources::HasAsset("MedalGold")) return;
    RegisterPainted("MedalGold", 128, Medal(Color::FromBytes(0xF2, 0xC1, 0x4E)));
    RegisterPainted("MedalSilver", 128, Medal(Color::FromBytes(0xC7, 0xCE, 0xD6)));
    RegisterPainted("MedalBronze", 128, Medal(Color::FromBytes(0xC9, 0x8A, 0x4B)));
    RegisterPainted("MedalNone", 128, [](float x, float y) { return Ink{Ring(x, y, 0.82f, 0.1f), Color::White()}; });
    RegisterPainted("Cross", 96, [](float x, float y) {
        return Ink{std::min(Segment(x, y, -0.62f, -0.62f, 0.62f, 0.62f, 0.16f), Segment(x, y, -0.62f, 0.62f, 0.62f, -0.62f, 0.16f)),
                   Color::White()};
    });
    // The constant -1 gives full coverage everywhere, so the squared fall-off alone shapes the
    // glow: alpha 0.25 halfway out, and 0 from radius 1 into the corners.
    RegisterPainted("Glow", 128, [](float x, float y) {
        float d = std::hypot(x, y);
        return Ink{-1, Color(1, 1, 1, std::clamp(1 - d, 0.0f, 1.0f) * std::clamp(1 - d, 0.0f, 1.0f))};
    });
    RegisterPainted("Sparkle", 48, [](float x, float y) {
        float d = std::min(Box(x, y, 0.95f, 0.12f, 0.1f), Box(x, y, 0.12f, 0.95f, 0.1f));
        return Ink{std::min(d, Circle(x, y, 0.3f)), Color::White()};
    });
    RegisterPainted("Pause", 96, [](float x, float y) {
        return Ink{std::min(Box(x + 0.32f, y, 0.15f, 0.55f, 0.08f), Box(x - 0.32f, y, 0.15f, 0.55f, 0.08f)), Color::White()};
    });
    RegisterPainted("Resume", 96, [](float x, float y) {
        return Ink{Triangle(x, y, -0.4f, 0.6f, 0.62f, 0, -0.4f, -0.6f), Color::White()};
    });
    RegisterPainted("Tick", 64, [](float x, float y) {
        // Both strokes share the point (-0.18, -0.45), where their round ends form a smooth joint.
        return Ink{std::min(Segment(x, y, -0.6f, 0.02f, -0.18f, -0.45f, 0.14f), Segment(x, y, -0.18f, -0.45f, 0.62f, 0.5f, 0.14f)),
                   Color::White()};
    });
    RegisterPainted("TickEmpty", 64, [](float x, float y) { return Ink{Ring(x, y, 0.55f, 0.08f), Color::White()}; });
    RegisterPainted("Jump", 160, [](float x, float y) {
        Ink base{Circle(x, y, 0.98f), Color(0.17f, 0.18f, 0.26f, 0.55f)};
        // The shaft's top meets the head's base at y = 0.14. The arrow changes the colour alone;
        // the outline stays the round base's.
        float arrow = std::min(Triangle(x, y, 0, 0.62f, 0.36f, 0.14f, -0.36f, 0.14f), Box(x, y + 0.22f, 0.13f, 0.36f, 0.05f));
        if (arrow < 0) base.color = Color::White();
        return base;
    });
    RegisterPainted("Lock", 128, Lock(false));
    RegisterPainted("LockOpen", 128, Lock(true));
    // The order must follow Pad's directions: 0 up, 1 right, 2 down, 3 left.
    const char* pads[] = {"PadUp", "PadRight", "PadDown", "PadLeft"};
    RegisterPainted("Pad", 256, Pad(-1));
    for (int d = 0; d < 4; ++d) RegisterPainted(pads[d], 256, Pad(d));
}

}  // namespace pobbin
