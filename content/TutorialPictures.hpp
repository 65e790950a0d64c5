#pragma once
#include <string>
#include <vector>

namespace pobbin {

class SceneObject;

// The pictures of the tutorial pages, drawn in code as a row of little tiles with the block icons
// the stage uses, so a page shows the piece exactly as the player will meet it.
struct TutorialPictures {
    static std::vector<std::string> Names();
    // Builds the named picture under parent (a rectangle about 560 x 140 canvas units); false when
    // there is no such picture.
    static bool Build(const std::string& name, SceneObject& parent);
    // The interface sprites the pictures and panels use, made once from the stage's icons.
    static void RegisterSprites();
};

}  // namespace pobbin
