// The hats, ears and tails of the skins (the rest of SkinMeshBuilder is in SkinMeshBuilder.cpp).
#include <cmath>

#include "content/SkinMeshBuilder.hpp"

namespace pobbin {

namespace {
constexpr float PI = 3.14159265f;
}

// Chooses the hat by name and measures each part from TopY(), so a hat rises with a taller head; a
// name that no branch knows adds nothing.
void SkinMeshBuilder::BuildHat() {
    const std::string& hat = look_.hat;
    const Color& c = look_.hatColor;
    const float top = TopY();
    if (hat == "leaf") {
        Put(*smallBall_, {0.06f, top + 0.05f, -0.02f}, {0.22f, 0.1f, 0.12f}, c);
    } else if (hat == "crown") {
        BuildCrown();
    } else if (hat == "tophat") {
        Put(*tube_, {0, top - 0.02f, 0}, {0.6f, 0.04f, 0.6f}, c);
        Put(*tube_, {0, top + 0.2f, 0}, {0.36f, 0.42f, 0.36f}, c);
        // The band is 0.01 wider than the 0.36 column it wraps, so its colour stays outside; at
        // equal width the two surfaces would coincide and flicker.
        Put(*tube_, {0, top + 0.06f, 0}, {0.37f, 0.08f, 0.37f}, look_.patternColor);
    } else if (hat == "cap") {
        Put(*ball_, {0, top - 0.06f, 0}, {head_.half.x * 1.7f, 0.3f, head_.half.z * 1.7f}, c);
        // The peak points the way the hero looks.
        Put(*tube_, {0, top - 0.04f, head_.half.z * 0.75f}, {0.34f, 0.03f, 0.34f}, c);
    } else if (hat == "antennae") {
        for (float side : {-1.0f, 1.0f}) {
            Put(*tube_, {0.12f * side, top + 0.1f, 0}, {0.03f, 0.26f, 0.03f}, Color::FromBytes(60, 60, 70), {0, 0, -20 * side});
            // From the stalk's centre the bulb is 0.05 further out and 0.13 higher, a slope of
            // about 21 degrees, which matches the stalk's 20-degree lean; move one and the other
            // must follow.
            Put(*smallBall_, {0.17f * side, top + 0.23f, 0}, {0.1f, 0.1f, 0.1f}, c);
        }
    } else if (hat == "horns") {
        for (float side : {-1.0f, 1.0f})
            Put(*cone_, {0.16f * side, top + 0.04f, -0.02f}, {0.12f, 0.26f, 0.12f}, c, {-15, 0, -25 * side});
    } else if (hat == "halo") {
        BuildHalo();
    } else if (hat == "beanie") {
        Put(*ball_, {0, top - 0.08f, -0.02f}, {head_.half.x * 1.8f, 0.36f, head_.half.z * 1.8f}, c);
        Put(*tube_, {0, top - 0.14f, -0.02f}, {head_.half.x * 1.72f, 0.07f, head_.half.z * 1.72f}, look_.patternColor);
        Put(*smallBall_, {0, top + 0.1f, -0.02f}, {0.14f, 0.14f, 0.14f}, look_.patternColor);
    } else if (hat == "flower") {
        BuildFlower();
    }
}

void SkinMeshBuilder::BuildCrown() {
    const float top = TopY();
    const Color& c = look_.hatColor;
    Put(*tube_, {0, top + 0.02f, 0}, {0.4f, 0.14f, 0.4f}, c);
    for (int i = 0; i < 5; ++i) {
        // Steps of 72 degrees from a quarter turn: for i = 0 the cosine is 0 and the sine 1, so
        // one spike stands at the front, above the jewel.
        float a = 2 * PI * static_cast<float>(i) / 5 + PI / 2;
        Put(*cone_, {0.18f * std::cos(a), top + 0.12f, 0.18f * std::sin(a)}, {0.08f, 0.14f, 0.08f}, c);
    }
    // A jewel at the front of the band marks which way the hero looks.
    Put(*smallBall_, {0, top + 0.03f, 0.2f}, {0.07f, 0.07f, 0.04f}, look_.patternColor);
}

void SkinMeshBuilder::BuildHalo() {
    const float y = TopY() + 0.16f;
    // Neighbouring beads are about 0.09 apart (2 * PI * 0.2 / 14), close to their 0.08 scale, so
    // separate balls read as a ring; a larger radius needs more of them.
    for (int i = 0; i < 14; ++i) {
        float a = 2 * PI * static_cast<float>(i) / 14;
        Put(*smallBall_, {0.2f * std::cos(a), y, 0.2f * std::sin(a)}, {0.08f, 0.05f, 0.08f}, look_.hatColor);
    }
}

void SkinMeshBuilder::BuildFlower() {
    const Vector3 centre{0.12f, TopY() + 0.02f, 0.05f};
    for (int i = 0; i < 6; ++i) {
        float a = 2 * PI * static_cast<float>(i) / 6;
        Put(*smallBall_, centre + Vector3{0.07f * std::cos(a), 0.02f, 0.07f * std::sin(a)}, {0.1f, 0.05f, 0.1f}, look_.hatColor);
    }
    Put(*smallBall_, centre + Vector3{0, 0.04f, 0}, {0.07f, 0.06f, 0.07f}, look_.patternColor);
}

void SkinMeshBuilder::BuildEars() {
    const std::string& ears = look_.ears;
    const Color& c = look_.earColor;
    const Vector3& h = head_.half;
    const float top = TopY();
    // Multiplying the x offset and the z turn by side mirrors an ear, while the bunny's x turn
    // keeps its sign so both ears tilt the same way.
    for (float side : {-1.0f, 1.0f}) {
        if (ears == "cat") {
            Put(*cone_, {h.x * 0.58f * side, top - 0.02f, -0.02f}, {0.22f, 0.3f, 0.12f}, c, {0, 0, -24 * side});
        } else if (ears == "bunny") {
            Put(*ball_, {h.x * 0.42f * side, top + 0.18f, -0.04f}, {0.13f, 0.48f, 0.08f}, c, {-8, 0, -10 * side});
            Put(*ball_, {h.x * 0.42f * side, top + 0.18f, -0.01f}, {0.07f, 0.36f, 0.05f}, look_.patternColor, {-8, 0, -10 * side});
        } else if (ears == "round") {
            Put(*ball_, {h.x * 0.72f * side, top - 0.04f, -0.02f}, {0.2f, 0.2f, 0.08f}, c);
        } else if (ears == "fins") {
            Put(*ball_, {(h.x + 0.02f) * side, head_.centreY + 0.02f, -0.04f}, {0.05f, 0.24f, 0.28f}, c, {0, 0, -25 * side});
        }
    }
}

void SkinMeshBuilder::BuildTail() {
    const std::string& tail = look_.tail;
    const Color& c = look_.tailColor;
    const Vector3& b = body_.half;
    // The front is +z, so tails start from the negative half depth; they are measured on body_,
    // not head_, because the two differ for the pear.
    const float back = -b.z;
    if (tail == "round") {
        Put(*smallBall_, {0, body_.centreY - b.y * 0.35f, back}, {0.24f, 0.24f, 0.24f}, c);
    } else if (tail == "fox") {
        Put(*ball_, {0, body_.centreY - b.y * 0.1f, back - 0.18f}, {0.24f, 0.24f, 0.56f}, c, {-35, 0, 0});
        Put(*smallBall_, {0, body_.centreY + b.y * 0.45f, back - 0.36f}, {0.16f, 0.16f, 0.2f}, look_.patternColor, {-35, 0, 0});
    } else if (tail == "stinger") {
        // A turn of -90 about x would lay an upright cone level towards the back; -100 dips the
        // stinger 10 degrees below that, while the flame's -70 lifts it 20 above.
        Put(*cone_, {0, body_.centreY - b.y * 0.2f, back - 0.02f}, {0.14f, 0.24f, 0.14f}, c, {-100, 0, 0});
    } else if (tail == "spikes") {
        for (int i = 0; i < 3; ++i) {
            float t = 0.15f + 0.3f * static_cast<float>(i);
            // With u = 0.85 - t, the ellipsoid's back lies at z = -b.z * sqrt(1 - u * u), so the
            // spikes follow its curve: u is 0.7, 0.4 and 0.1, giving about 0.71, 0.92 and 0.99 of
            // the half depth. The root needs u between -1 and 1, so a longer loop must keep t at
            // 1.85 or less.
            float y = body_.centreY + b.y * (0.85f - t), z = -b.z * std::sqrt(1 - (0.85f - t) * (0.85f - t));
            Put(*cone_, {0, y, z * 0.9f}, {0.1f, 0.2f, 0.12f}, c, {-60 + 40 * t, 0, 0});
        }
    } else if (tail == "flame") {
        Put(*cone_, {0, body_.centreY + b.y * 0.1f, back - 0.05f}, {0.22f, 0.42f, 0.22f}, c, {-70, 0, 0});
        Put(*smallBall_, {0, body_.centreY, back}, {0.22f, 0.22f, 0.22f}, c);
    }
}

}  // namespace pobbin
