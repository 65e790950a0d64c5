#pragma once
#include <string>
#include <vector>

#include "mechanics/EventBlockWarp.hpp"

namespace pobbin {

class TutorialManager;
struct PatternData;
struct TutorialData;

// Builds a stage's tutorial over the stage: a centred card with the page's title, its text and its
// picture, the page dots, and the hint that says how to go on. Hidden until the game manager opens it.
// The warp pairs and the world's look are the stage's own, so its pictures show the colours the
// player is about to meet.
struct TutorialBuilder {
    static TutorialManager* Build(const TutorialData& tutorial, const std::vector<WarpGroup>& warpPairs = {},
                                  const PatternData* worldLook = nullptr);
    static constexpr int SORTING_ORDER = 50;  // over the HUD, under a pause panel
};

}  // namespace pobbin
