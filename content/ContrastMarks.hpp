#pragma once
#include <cstdint>

namespace pobbin {

class EventBlockWarp;
class SceneObject;
enum class SwapGroup : std::int32_t;

// The shapes that tell colour-coded pieces apart with high contrast on: a ring for red, a cross for
// green, a square for blue, drawn over the piece's own icon.
struct ContrastMarks {
    static void MarkWarp(EventBlockWarp& warp);
    static void MarkSwapper(SceneObject& block, SwapGroup group);
};

}  // namespace pobbin
