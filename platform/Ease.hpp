#pragma once
#include <cstdint>

namespace pobbin {

// The shape of a tween's progress over time. "In" shapes start slowly, "Out" shapes end slowly,
// "InOut" do both. Back and Elastic overshoot the end value on purpose (values leave 0..1).
enum class Ease : std::uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
};

// What a tween uses when nobody picks an ease: a gentle landing reads well for most movement.
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

// The curves themselves; ApplyEase is the entry point.
float EaseCurve(Ease ease, float t);

// Eased progress for linear progress t in 0..1. Every shape maps 0 to 0 and 1 to 1 exactly;
// t outside 0..1 is clamped first. Inline for the two curves nearly every tween uses, because
// this runs once per tween per frame.
inline float ApplyEase(Ease ease, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    if (ease == Ease::OutQuad) return 1 - (1 - t) * (1 - t);
    if (ease == Ease::Linear) return t;
    return EaseCurve(ease, t);
}

// A readable name for logs and test output ("OutQuad").
const char* EaseName(Ease ease);

}  // namespace pobbin
