#pragma once
#include <string>
#include <vector>

#include "mechanics/EventBlockWarp.hpp"

namespace pobbin {

class SceneObject;
struct PatternData;

// The pictures of the tutorial pages, drawn in code as a row of little tiles with the block icons
// the stage uses, so a page shows the piece exactly as the player will meet it.
struct TutorialPictures {
    static std::vector<std::string> Names();
    // Builds the named picture under parent (a rectangle about 700 x 170 canvas units; a row too wide
    // for it is shrunk to fit); false when there is no such picture. The warp picture shows one pair
    // for each colour in warpPairs, as the stage holds them (a blue pair when there are none). The
    // plain ground is the world's (worldLook), as the stage is dressed, or the builder's own green.
    static bool Build(const std::string& name, SceneObject& parent, const std::vector<WarpGroup>& warpPairs = {},
                      const PatternData* worldLook = nullptr);
    // The interface sprites the pictures and panels use, made once from the stage's icons.
    static void RegisterSprites();
};

}  // namespace pobbin
