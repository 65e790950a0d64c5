/*
 * Paints a skin's flat picture by laying soft-edged ellipses over one another in a square bitmap.
 * Paint works from back to front through one Painter, whose image the helpers blend into: ears,
 * body, pattern, hat, then face, so the order of the calls decides what hides what. Places and
 * radii are fractions of the picture. A name without a branch leaves its part out or, for bodies
 * and eyes, gives the plain form.
 */
#include "content/SkinPicture.hpp"

#include <algorithm>
#include <cmath>

namespace pobbin {

namespace {

class Painter {
public:
    Bitmap image{SkinPicture::SIZE, SkinPicture::SIZE};

    // An ellipse centred at (cx, cy) with radii (rx, ry), in picture units of 0..1 (y downwards),
    // with a one-pixel soft edge and a light from the top left when shaded.
    void Ellipse(float cx, float cy, float rx, float ry, const Color& c, bool shaded = true) {
        const float n = SkinPicture::SIZE;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                float dx = ((x + 0.5f) / n - cx) / rx, dy = ((y + 0.5f) / n - cy) / ry;
                float d = std::sqrt(dx * dx + dy * dy);
                // d is 1 on the rim, so (1 - d) * rx * n is roughly the distance to it in pixels,
                // and the last pixel fades: with rx 0.34, d = 0.99 gives 0.01 * 43.5, a cover of
                // 0.44. Both radii must be above zero, as dx and dy divide by them.
                float cover = std::clamp((1 - d) * rx * n, 0.0f, 1.0f);
                if (cover <= 0) continue;
                float light = shaded ? 1.0f - 0.18f * std::clamp(dx * 0.5f + dy * 0.7f, -1.0f, 1.0f) : 1.0f;
                Blend(x, y, Color(c.r * light, c.g * light, c.b * light, c.a), cover);
            }
    }

private:
    void Blend(int x, int y, const Color& c, float cover) {
        std::uint8_t* p = image.At(x, y);
        const float a = cover * c.a, keep = 1 - a;
        const float rgb[] = {c.r, c.g, c.b};
        // The light can raise a channel to about 1.15 times its value, so the clamp must come
        // before the cast, which is undefined for a float beyond the byte's range.
        for (int i = 0; i < 3; ++i) p[i] = static_cast<std::uint8_t>(std::clamp(rgb[i] * 255 * a + p[i] * keep, 0.0f, 255.0f));
        p[3] = static_cast<std::uint8_t>(std::clamp(a * 255 + p[3] * keep, 0.0f, 255.0f));
    }
};

void PaintEars(Painter& p, const SkinLook& look) {
    for (float side : {-1.0f, 1.0f}) {
        if (look.ears == "bunny") p.Ellipse(0.5f + 0.13f * side, 0.2f, 0.06f, 0.18f, look.earColor);
        else if (look.ears == "cat") p.Ellipse(0.5f + 0.2f * side, 0.3f, 0.08f, 0.1f, look.earColor);
        else if (look.ears == "round") p.Ellipse(0.5f + 0.26f * side, 0.3f, 0.09f, 0.09f, look.earColor);
        else if (look.ears == "fins") p.Ellipse(0.5f + 0.34f * side, 0.55f, 0.05f, 0.12f, look.earColor);
    }
}

// A hat name added to SkinMeshBuilder::BuildHat needs a branch here too, or the picture shows the
// skin bareheaded.
void PaintHat(Painter& p, const SkinLook& look) {
    const Color& c = look.hatColor;
    if (look.hat == "leaf") p.Ellipse(0.54f, 0.24f, 0.1f, 0.05f, c);
    else if (look.hat == "crown" || look.hat == "tophat") p.Ellipse(0.5f, 0.22f, 0.17f, 0.08f, c);
    else if (look.hat == "cap" || look.hat == "beanie") p.Ellipse(0.5f, 0.3f, 0.3f, 0.12f, c);
    else if (look.hat == "halo") p.Ellipse(0.5f, 0.14f, 0.16f, 0.04f, c, false);
    else if (look.hat == "antennae" || look.hat == "horns") {
        p.Ellipse(0.38f, 0.18f, 0.04f, 0.05f, c);
        p.Ellipse(0.62f, 0.18f, 0.04f, 0.05f, c);
    } else if (look.hat == "flower") p.Ellipse(0.6f, 0.24f, 0.08f, 0.08f, c);
}

void PaintFace(Painter& p, const SkinLook& look) {
    if (look.eyes == "visor") {
        p.Ellipse(0.5f, 0.5f, 0.24f, 0.07f, Color::FromBytes(40, 44, 60), false);
        p.Ellipse(0.42f, 0.5f, 0.04f, 0.03f, look.eyeColor, false);
        p.Ellipse(0.58f, 0.5f, 0.04f, 0.03f, look.eyeColor, false);
        return;
    }
    const float r = look.eyes == "big" ? 0.08f : 0.06f;
    // Gives half heights of 0.03 for sleepy, 0.092 for big and 0.069 for other eyes, so sleepy
    // ones keep the plain width and are just less open.
    const float ry = look.eyes == "sleepy" ? r * 0.5f : r * 1.15f;
    for (float side : {-1.0f, 1.0f}) {
        p.Ellipse(0.5f + 0.11f * side, 0.5f, r, ry, Color::White(), false);
        p.Ellipse(0.5f + 0.115f * side, 0.51f, r * 0.5f, ry * 0.55f, look.eyeColor, false);
    }
}

}  // namespace

Bitmap SkinPicture::Paint(const SkinLook& look) {
    Painter p;
    // Ears go first so that the body covers their roots: bunny ears reach down to 0.38, while the
    // plain body's top is at 0.28.
    PaintEars(p, look);
    const bool tall = look.body == "tall", wide = look.body == "wide";
    p.Ellipse(0.5f, 0.6f, wide ? 0.4f : tall ? 0.28f : 0.34f, tall ? 0.36f : wide ? 0.27f : 0.32f, look.bodyColor);
    if (look.pattern == "belly") p.Ellipse(0.5f, 0.7f, 0.2f, 0.17f, look.patternColor);
    else if (look.pattern == "stripes") {
        p.Ellipse(0.5f, 0.72f, 0.3f, 0.04f, look.patternColor, false);
        p.Ellipse(0.5f, 0.84f, 0.22f, 0.035f, look.patternColor, false);
    } else if (look.pattern == "spots") {
        p.Ellipse(0.3f, 0.66f, 0.04f, 0.04f, look.patternColor, false);
        p.Ellipse(0.68f, 0.74f, 0.035f, 0.035f, look.patternColor, false);
        p.Ellipse(0.56f, 0.84f, 0.03f, 0.03f, look.patternColor, false);
    } else if (look.pattern == "mask") p.Ellipse(0.5f, 0.5f, 0.24f, 0.09f, look.patternColor, false);
    PaintHat(p, look);
    // The face goes after the hat because a cap reaches down to 0.42 and big eyes start at 0.408;
    // the other way round the cap would cut into them.
    PaintFace(p, look);
    return p.image;
}

}  // namespace pobbin
