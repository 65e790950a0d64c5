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

// Eased progress for linear progress t in 0..1. Every shape maps 0 to 0 and 1 to 1 exactly;
// t outside 0..1 is clamped first.
float ApplyEase(Ease ease, float t);

// A readable name for logs and test output ("OutQuad").
const char* EaseName(Ease ease);

}  // namespace pobbin
