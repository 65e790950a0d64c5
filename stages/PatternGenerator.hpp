#pragma once
#include <functional>
#include <optional>

#include "platform/Component.hpp"
#include "platform/render/Material.hpp"

namespace pobbin {

class SceneObject;

// Lays two materials out as a checkerboard over the plain ground blocks of the scene: every
// object tagged "Ground" that is not a special piece, chosen by the parity of its cell.
class PatternGenerator : public Component {
public:
    std::optional<Material> material1;  // even cells
    std::optional<Material> material2;  // odd cells
    // Whether a ground object keeps its own look. Unset, any object that carries a component of the
    // game (a push block, a goal, a switch, ...) keeps it; the stage builder may say more.
    std::function<bool(const SceneObject&)> keepsOwnLook;

    void SetPattern(Material m1, Material m2);
    void MakePattern();

    // The checkerboard's choice for a block at a world position: false for material1, true for
    // material2. Cells stand on a 2-unit grid, so neighbouring cells alternate.
    static bool UsesSecondMaterial(float x, float z);
    // Raised ground keeps reading as raised: each level up is a step lighter and warmer.
    static Color AtLevel(Color ground, int level);

private:
    bool IsPatterned(const SceneObject& block) const;
};

}  // namespace pobbin
