#pragma once
#include <functional>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/Vector3.hpp"

namespace pobbin {

class RectTransform;
class SceneObject;

// The ending's own scene: the hero hops along a short path across every world's ground to a last
// goal while the credits and the player's totals roll up the screen, then the ending card shows.
// Escape (or the pad's east button) skips straight to the card.
class EndingJourney : public Component {
public:
    // Authored.
    Ref<SceneObject> hero;
    std::vector<Vector3> hops;  // the tops the hero lands on, in order; the last is the goal
    Ref<SceneObject> journey;   // everything of the scene that goes when the card shows
    RectTransform* credits = nullptr;
    float hopSeconds = 0.55f;
    float hopHeight = 1.4f;
    float restSeconds = 0.35f;     // on each cube before the next hop
    float creditsSpeed = 90;       // canvas units a second
    float creditsFrom = 0.45f;     // of the screen's height: the lines show above it (the path is below)
    float lingerSeconds = 2.5f;    // on the goal before the card
    std::function<void()> onBegun;     // at the journey's first frame: its song
    std::function<void()> onFinished;  // shows the card
    // The card's parts: drawn under the journey in the scene's first frame, which the scene change
    // covers, so their pictures and text are made then and not in the frame the card appears;
    // hidden from then on.
    std::vector<Ref<SceneObject>> drawnOnceFirst;

    void Update() override;
    void Finish();
    bool finished() const { return finished_; }
    // How long the whole journey lasts, from the first hop to the card.
    float Duration() const;

private:
    void FadeCredits();

    float elapsed_ = 0;
    int updates_ = 0;
    bool finished_ = false;
    bool skipped_ = false;
};

}  // namespace pobbin
