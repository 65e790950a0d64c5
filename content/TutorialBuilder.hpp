#pragma once
#include <string>

namespace pobbin {

class TutorialManager;
struct TutorialData;

// Builds a stage's tutorial over the stage: a centred card with the page's title, its text and its
// picture, the page dots, and the hint that says how to go on. Hidden until the game manager opens it.
struct TutorialBuilder {
    static TutorialManager* Build(const TutorialData& tutorial);
    static constexpr int SORTING_ORDER = 50;  // over the HUD, under a pause panel
};

}  // namespace pobbin
