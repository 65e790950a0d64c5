#pragma once
#include <string>

#include "platform/Color.hpp"
#include "platform/render/Material.hpp"

namespace pobbin {

class SceneObject;
class SpriteRenderer;
class MeshRenderer;

// The colours and built-in pictures the special blocks are shown with, and helpers that give a block
// built in code (tests, the stage loader) the visible parts its component expects.
struct BlockLooks {
    static constexpr Color PUSH = Color{0.98f, 0.78f, 0.25f, 1};
    static constexpr Color SPIN_CLOCKWISE = Color{0.35f, 0.75f, 0.95f, 1};
    static constexpr Color SPIN_COUNTER_CLOCKWISE = Color{0.95f, 0.55f, 0.80f, 1};
    static constexpr Color WARP_BLUE = Color{0.25f, 0.50f, 1.00f, 1};
    static constexpr Color WARP_RED = Color{1.00f, 0.30f, 0.30f, 1};
    static constexpr Color WARP_GREEN = Color{0.30f, 0.90f, 0.45f, 1};
    static constexpr Color BREAK = Color{0.72f, 0.60f, 0.48f, 1};
    static constexpr Color SWAP_RED = Color{0.92f, 0.28f, 0.32f, 1};
    static constexpr Color SWAP_BLUE = Color{0.28f, 0.48f, 0.95f, 1};
    static constexpr Color ICON = Color{1, 1, 1, 0.95f};
    // The turn-driven pieces; the tutorial's pictures paint them the same.
    static constexpr Color MOVER = Color{0.55f, 0.82f, 0.95f, 1};
    static constexpr Color BARRIER = Color{0.62f, 0.58f, 0.70f, 1};
    static constexpr Color TURNER = Color{0.98f, 0.62f, 0.35f, 1};
    static constexpr Color SWITCH = Color{0.78f, 0.78f, 0.82f, 1};
    static constexpr Color PLATE = Color{0.95f, 0.35f, 0.30f, 1};
    static constexpr Color SHIELD = Color{0.55f, 0.80f, 1.00f, 0.7f};
    static constexpr Color GEM = Color{90 / 255.0f, 170 / 255.0f, 1, 1};

    // A solid block look of the colour.
    static Material Solid(const std::string& name, Color color);
    // A see-through, unlit look: the blocks that are not there right now.
    static Material Ghost(const std::string& name, Color color);

    // A flat picture lying on the top face of a block of one cell (the block's origin at its centre).
    static SpriteRenderer* AddTopIcon(SceneObject& block, const std::string& sprite, Color tint = ICON);
    // A cube mesh of one cell on a child of the block, for blocks that are built without one.
    static MeshRenderer* AddCellMesh(SceneObject& block, const Material& material);
};

}  // namespace pobbin
