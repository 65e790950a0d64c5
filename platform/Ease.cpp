/*
 * Maps linear progress to eased progress with closed-form curves. EaseCurve clamps its input and
 * picks the formula; the helpers hold the shapes that need pinned ends or separate halves. No
 * state is kept, so equal input gives equal output.
 */
#include "platform/Ease.hpp"

#include <cmath>

namespace pobbin {

namespace {
constexpr float PI = 3.14159265358979323846f;
constexpr float BACK = 1.70158f;            // overshoot of about 10 %
// Each half of InOutBack is scaled by one half, which would halve the overshoot too; the larger
// constant brings it back to about 10 %.
constexpr float BACK_IN_OUT = BACK * 1.525f;
constexpr float ELASTIC = 2 * PI / 3;        // period of the spring, in 1/t units
constexpr float ELASTIC_IN_OUT = 2 * PI / 4.5f;

float Cube(float t) { return t * t * t; }

float InElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * ELASTIC);
}

// The sine completes one swing per 0.3 of t while the power of two damps it. At t = 0.15 the sine
// is 1 and the damping 2^-1.5, giving about 1.354. InElastic is this curve mirrored in time and
// value.
float OutElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * ELASTIC) + 1;
}

float InOutElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    float s = std::sin((20 * t - 11.125f) * ELASTIC_IN_OUT);
    // The halves meet at t = 0.5: the sine is -1 there, and both expressions give 0.5.
    return t < 0.5f ? -std::exp2(20 * t - 10) * s / 2 : std::exp2(-20 * t + 10) * s / 2 + 1;
}

// At t = 0.25, u is 0.5 and the result is about -0.1; at t = 0.75, v is -0.5 and the result is
// about 1.1.
float InOutBack(float t) {
    float u = 2 * t;
    if (t < 0.5f) return u * u * ((BACK_IN_OUT + 1) * u - BACK_IN_OUT) / 2;
    float v = u - 2;
    return (v * v * ((BACK_IN_OUT + 1) * v + BACK_IN_OUT) + 2) / 2;
}

// The exponential shapes never reach 0 or 1 on their own; pin the ends so tweens land exactly.
float InExpo(float t) { return t <= 0 ? 0.0f : std::exp2(10 * t - 10); }
// Only the end at 1 needs pinning, since 1 - 2^0 is already 0 at t = 0.
float OutExpo(float t) { return t >= 1 ? 1.0f : 1 - std::exp2(-10 * t); }
float InOutExpo(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
}

// At t = 0.25 this gives (1 - sqrt(0.75)) / 2, about 0.067. Both halves reach 0.5 in the middle.
float InOutCirc(float t) {
    if (t < 0.5f) return (1 - std::sqrt(1 - 4 * t * t)) / 2;
    float v = -2 * t + 2;
    return (std::sqrt(1 - v * v) + 1) / 2;
}
}  // namespace

float EaseCurve(Ease ease, float t) {
    // Clamped here too because callers can bypass ApplyEase; the circular shapes would take the
    // root of a negative number outside 0..1.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    float r = 1 - t;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - r * r;
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * r * r;
        case Ease::InCubic: return Cube(t);
        case Ease::OutCubic: return 1 - Cube(r);
        case Ease::InOutCubic: return t < 0.5f ? 4 * Cube(t) : 1 - 4 * Cube(r);
        case Ease::InSine: return 1 - std::cos(t * PI / 2);
        case Ease::OutSine: return std::sin(t * PI / 2);
        case Ease::InOutSine: return (1 - std::cos(PI * t)) / 2;
        case Ease::InExpo: return InExpo(t);
        case Ease::OutExpo: return OutExpo(t);
        case Ease::InOutExpo: return InOutExpo(t);
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - r * r);
        case Ease::InOutCirc: return InOutCirc(t);
        case Ease::InBack: return (BACK + 1) * Cube(t) - BACK * t * t;
        case Ease::OutBack: return 1 - (BACK + 1) * Cube(r) + BACK * r * r;
        case Ease::InOutBack: return InOutBack(t);
        case Ease::InElastic: return InElastic(t);
        case Ease::OutElastic: return OutElastic(t);
        case Ease::InOutElastic: return InOutElastic(t);
    }
    return t;  // an out-of-range value cast to Ease: behave like Linear
}

const char* EaseName(Ease ease) {
    // Indexed by the enum's value, so the order must match Ease and a new shape needs its name at
    // the same position.
    static const char* const NAMES[] = {"Linear",     "InQuad",    "OutQuad",    "InOutQuad",   "InCubic",
                                        "OutCubic",   "InOutCubic", "InSine",    "OutSine",     "InOutSine",
                                        "InExpo",     "OutExpo",   "InOutExpo",  "InCirc",      "OutCirc",
                                        "InOutCirc",  "InBack",    "OutBack",    "InOutBack",   "InElastic",
                                        "OutElastic", "InOutElastic"};
    auto i = static_cast<unsigned>(ease);
    return i < sizeof(NAMES) / sizeof(NAMES[0]) ? NAMES[i] : "Unknown";
}

}  // namespace pobbin
