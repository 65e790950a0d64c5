#include "content/HeroIcon.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/StageLook.hpp"
#include "platform/Color.hpp"
#include "platform/Vector2.hpp"

namespace pobbin {

namespace {

// One round part of the hero, flattened to the picture: an ellipse shaded as the half of an
// ellipsoid that faces the viewer.
struct Part {
    Vector2 centre;  // model units, y up
    Vector2 radii;
    Color colour;
    float rim;  // how much the edge darkens, so the outline holds on a light background
};

// The model's parts seen from the front, back to front (the feet peek out under the body).
// The eyes are a little larger than the model's, so they still read at 16 pixels.
std::array<Part, 8> HeroParts() {
    const Color body = StageLook::HERO_COLOR;
    const Color foot = body * Color(0.82f, 0.82f, 0.82f);
    const Color white{0.98f, 0.98f, 1.0f};
    const Color ink{0.08f, 0.08f, 0.12f};
    return {{
        {{-0.2f, 0.1f}, {0.14f, 0.09f}, foot, 0.35f},
        {{0.2f, 0.1f}, {0.14f, 0.09f}, foot, 0.35f},
        {{0.0f, 0.5f}, {0.41f, 0.4f}, body, 0.22f},
        {{-0.15f, 0.58f}, {0.11f, 0.14f}, white, 0.15f},
        {{0.15f, 0.58f}, {0.11f, 0.14f}, white, 0.15f},
        {{-0.14f, 0.56f}, {0.055f, 0.075f}, ink, 0.0f},
        {{0.14f, 0.56f}, {0.055f, 0.075f}, ink, 0.0f},
        {{-0.06f, 0.91f}, {0.13f, 0.055f}, Color(0.35f, 0.75f, 0.3f), 0.25f},
    }};
}

// The picture frames the model from just below the feet to just above the leaf.
constexpr Vector2 FRAME_CENTRE{0.0f, 0.52f};
constexpr float FRAME_SPAN = 1.06f;

// Light from the upper left, in front, as in a stage.
Color Shade(const Part& part, float nx, float ny) {
    float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
    const float lx = -0.42f, ly = 0.58f, lz = 0.7f;
    float diffuse = std::max(0.0f, nx * lx + ny * ly + nz * lz);
    float light = 0.72f + 0.38f * diffuse;
    float edge = std::sqrt(nx * nx + ny * ny);
    light *= 1.0f - part.rim * std::pow(edge, 8.0f);
    // A soft highlight where the light glances off, the toy-like sheen of the model.
    float hz = lz + 1.0f, hx = lx, hy = ly, hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    float specular = std::pow(std::max(0.0f, (nx * hx + ny * hy + nz * hz) / hl), 40.0f) * 0.45f;
    auto channel = [&](float c) { return std::clamp(c * light + specular, 0.0f, 1.0f); };
    return {channel(part.colour.r), channel(part.colour.g), channel(part.colour.b), 1.0f};
}

// The colour at one point of the picture: the front-most part that covers it, or clear.
Color Sample(const std::array<Part, 8>& parts, Vector2 p) {
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        float nx = (p.x - it->centre.x) / it->radii.x;
        float ny = (p.y - it->centre.y) / it->radii.y;
        if (nx * nx + ny * ny <= 1.0f) return Shade(*it, nx, ny);
    }
    return Color::Clear();
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

Bitmap HeroIcon::Draw(int size) {
    if (size < 1) return {};
    Bitmap image(size, size);
    const auto parts = HeroParts();
    // Several samples per pixel give soft edges at every size; small icons get more, as each of
    // their pixels carries more of the shape.
    const int samples = size <= 64 ? 6 : 3;
    const float pixel = FRAME_SPAN / static_cast<float>(size);
    // How far into the frame sample s of pixel i lies, in model units.
    auto offset = [&](int i, int s) {
        return (static_cast<float>(i) + (static_cast<float>(s) + 0.5f) / static_cast<float>(samples)) * pixel;
    };
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float r = 0, g = 0, b = 0, a = 0;  // premultiplied, so clear samples add no colour
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    Vector2 p{FRAME_CENTRE.x - FRAME_SPAN / 2 + offset(x, sx), FRAME_CENTRE.y + FRAME_SPAN / 2 - offset(y, sy)};
                    Color c = Sample(parts, p);
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                }
            }
            std::uint8_t* out = image.At(x, y);
            if (a > 0) {
                out[0] = Byte(r / a), out[1] = Byte(g / a), out[2] = Byte(b / a);
            }
            out[3] = Byte(a / static_cast<float>(samples * samples));
        }
    }
    return image;
}

}  // namespace pobbin
