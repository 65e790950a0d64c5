#pragma once

namespace pobbin {

class Scene;

// A small showcase stage so the window has something to draw until the real stages exist:
// a 5 x 5 floating grid at two heights with special blocks and their icons, the goal, a pickable
// and the hero hopping back and forth with its trail and shadow.
void BuildDemoScene(Scene& scene);

// The hero's body colour in the demo; the window tests look for it on screen.
struct DemoSceneLook {
    static constexpr float HERO_R = 0.96f, HERO_G = 0.36f, HERO_B = 0.42f;
};

}  // namespace pobbin
