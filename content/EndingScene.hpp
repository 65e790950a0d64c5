#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Ref.hpp"

#include "platform/Vector3.hpp"

namespace pobbin {

class Button;
class Image;
struct Material;
class RectTransform;
class SceneObject;

// The "Results" scene: first the journey (the hero hops across every world's ground to a last goal
// while the credits and the player's totals roll), then the ending the player reached (every stage
// played, every stage with a medal, every stage gold), with buttons back to the menu and to rate
// the game.
class EndingScene {
public:
    // playedSeconds: the time the player has spent in stages, for the totals (none shown when 0).
    static void Build(std::int64_t playedSeconds = 0);
    // "Time played: 2 h 05 min", "Time played: 12 min", "Time played: 40 s"; empty for no time.
    static std::string PlayedTimeLine(std::int64_t seconds);

private:
    static void BuildJourney(std::vector<Ref<SceneObject>> card, std::function<void()> showCard, std::int64_t playedSeconds);
    static Vector3 Cube(SceneObject& parent, int index, const Material& look, SceneObject** made = nullptr);
    static RectTransform* BuildCredits(SceneObject& journey, std::int64_t playedSeconds);
    static int MovesOfLastClears();
    static void FitUpright(SceneObject& root, Image& card, Button& resume, Button& rate);
};

}  // namespace pobbin
