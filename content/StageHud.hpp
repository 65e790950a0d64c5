#pragma once
#include <string>

#include "platform/Vector2.hpp"

namespace pobbin {

class FailSequence;
class HUDManager;
class HudLayout;
class ResultsPanel;
class RankingCountDisplay;
class SceneObject;

// Builds the HUD of a stage scene: the canvas and its event system, the title, the counters, the
// medal panel, the pause button and panel, the failure banner, the results panel and the two
// on-screen control layouts.
//
// To add a HUD button (an undo or a hint, say): in BuildTopBar, one ui::IconButton next to the
// pause button with its picture (a HudSprites name) and the call it makes; keys for it belong to
// the hero's input, not to the HUD.
class StageHud {
public:
    struct Parts {
        HUDManager* hud = nullptr;
        RankingCountDisplay* rankPanel = nullptr;
        SceneObject* failBanner = nullptr;  // switched on to play the banner; it restarts the stage
        HudLayout* layout = nullptr;        // where the cards sit for the window's shape
        ResultsPanel* results = nullptr;
    };
    static Parts Build();

private:
    static void BuildTopBar(SceneObject& canvas, HUDManager& hud, Parts& parts);
    static void BuildCounters(SceneObject& canvas, HUDManager& hud, Parts& parts);
    // A medal with two numbers under captions: the limits during play, the counts on the results.
    static RankingCountDisplay* BuildMedalCard(SceneObject& parent, const std::string& name, Vector2 anchor,
                                               Vector2 position, const std::string& stepsCaption,
                                               const std::string& jumpsCaption);
    static RankingCountDisplay* BuildRankPanel(SceneObject& canvas, SceneObject& jumpColumns);
    static void BuildPausePanel(SceneObject& canvas, HUDManager& hud);
    static SceneObject* BuildFailBanner(SceneObject& canvas);
    static ResultsPanel* BuildResultsPanel(SceneObject& canvas, HUDManager& hud);
    static void BuildScreenInputs(SceneObject& canvas, HUDManager& hud);
    static HudLayout* BuildLayout(SceneObject& canvas, HUDManager& hud);
    static void PlaceSongBanner(SceneObject& canvas);
};

}  // namespace pobbin
