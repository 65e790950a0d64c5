#pragma once

namespace pobbin {

class SceneObject;
struct StageDescription;

// The decoration around a stage's rules: clouds drifting under the platforms, the squash of the block
// the hero lands on, a nudge of the camera at a bonk and a soft flash at the goal. None of it touches
// a turn; all of it honours the reduced-motion choice.
struct StageScenery {
    static void Build(const StageDescription& stage, SceneObject& hero);
    // Gives the run's background effects the stage's camera; the stage's manager calls it as it starts.
    static void HandCameraToBackground();
    // Off, stages are built bare: no scenery and no world look (the render benchmark's baseline).
    static inline bool enabled = true;
    static constexpr const char* CLOUD_TEMPLATE = "Cloud";
    static constexpr int CLOUD_COUNT = 4;  // copies in the pool: at most this many drift at once

private:
    static void RegisterCloud();
    static void BuildClouds(const StageDescription& stage);
    static void BuildReactions(SceneObject& hero);
};

}  // namespace pobbin
