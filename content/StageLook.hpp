#pragma once
#include "platform/Color.hpp"
#include "platform/render/Material.hpp"

namespace pobbin {

class SceneObject;

// The colours of a stage: ground in a two-tone check so cells read at a glance, raised ground warmer,
// the goal golden and glowing.
struct StageLook {
    static Material Ground(int column, int row, int level);
    static Material Goal();
    static Material GoalFlag();
    static Material GoalPole();
    static Material Hero();
    static Material Gem();
    static constexpr Color CRUMBLE_ICON{0.35f, 0.22f, 0.12f, 0.9f};
    // The visible parts of pieces, shared by the stage and the tutorial card's pictures of them, so
    // a card shows the very meshes the player meets. Each is added under the block (its origin at
    // the cube's centre) or holder given.
    static void AddGoalMarks(SceneObject& block);          // the star on top, the pole and its flag
    static SceneObject* AddSwitchButton(SceneObject& plate);  // the red button on a switch's top
    static SceneObject* AddDoorShield(SceneObject& door);     // the see-through shield of a door
    static SceneObject* AddGem(SceneObject& item);            // the jewel of a pickable
    static constexpr Color HERO_COLOR{1.0f, 0.46f, 0.55f};
    // Push arrows pointing along the picture's right, the way the push blocks turn their icons:
    // "push-1", "push-2", "push-3".
    static void RegisterSprites();
};

}  // namespace pobbin
