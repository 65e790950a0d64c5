#pragma once

namespace pobbin {

class DailyStage;
class Scene;
class SceneObject;

// The daily stage in the game: its scene, built from the stage the player chose on the menu, and
// its entry on the title page. The daily stage is the run's; it outlives every scene.
class DailyStageScene {
public:
    static void Register(DailyStage& daily);
    // The button and the streak line, in the title page's bottom row.
    static void BuildMenuEntry(SceneObject& titlePage, DailyStage& daily);

private:
    static void Build(DailyStage& daily, Scene& scene);
};

}  // namespace pobbin
