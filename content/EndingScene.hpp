#pragma once
#include <functional>
#include <vector>

#include "platform/Ref.hpp"

#include "platform/Vector3.hpp"

namespace pobbin {

struct Material;
class RectTransform;
class SceneObject;

// The "Results" scene: first the journey (the hero hops across every world's ground to a last goal
// while the credits and the player's totals roll), then the ending the player reached (every stage
// played, every stage with a medal, every stage gold), with buttons back to the menu and to rate
// the game.
class EndingScene {
public:
    static void Build();

private:
    static void BuildJourney(std::vector<Ref<SceneObject>> card, std::function<void()> showCard);
    static Vector3 Cube(SceneObject& parent, int index, const Material& look, SceneObject** made = nullptr);
    static RectTransform* BuildCredits(SceneObject& journey);
    static int MovesOfLastClears();
};

}  // namespace pobbin
