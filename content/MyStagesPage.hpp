#pragma once

namespace pobbin {

class SceneObject;

// "My stages": the player's own stages (made in the editor or imported), each with its best medal,
// on a page of the stage selection of its own; a press plays the stage in the stage scene, and its
// medal goes to the record of the player's stages, never to the progress record. Eight show at a
// time; "More" shows the next eight.
class MyStagesPage {
public:
    static constexpr const char* SCENE_NAME = "MyStage";
    static constexpr int MAX_SHOWN = 8;

    static void Register();
    // The button on the stage selection page that opens the page, and the page itself over it.
    static void Build(SceneObject& stageSelectionPage);

private:
    static void BuildPlay();
    // The page'th eight of the stages (counting round: past the last comes the first).
    static void Fill(SceneObject& list, int& page);
};

}  // namespace pobbin
