#pragma once
#include "platform/Color.hpp"
#include "platform/render/Material.hpp"

namespace pobbin {

// The colours of a stage: ground in a two-tone check so cells read at a glance, raised ground warmer,
// the goal golden and glowing.
struct StageLook {
    static Material Ground(int column, int row, int level);
    static Material Goal();
    static Material GoalFlag();
    static Material GoalPole();
    static Material Hero();
    static constexpr Color HERO_COLOR{1.0f, 0.46f, 0.55f};
    // Push arrows pointing along the picture's right, the way the push blocks turn their icons:
    // "push-1", "push-2", "push-3".
    static void RegisterSprites();
};

}  // namespace pobbin
