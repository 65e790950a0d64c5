#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Vector3.hpp"

namespace pobbin {

class GameEvent;

// The stage's opening show: the platforms drop out of sight and rise back one by one after random
// delays, and the hero rises onto its start platform last.
class StartPlatforms : public Component {
public:
    static constexpr float DROP = 50;
    static constexpr float SETTLE_DELAY = 0.1f;  // lets the stage place everything before the drop

    float factor = -1;  // platforms go to height factor x DROP; the hero moves by as much
    float moveTo = 0;   // the hero's height at the end of its rise
    std::string groundTag = "Ground";
    std::string playerTag = "Player";
    float animationTime = 1;
    float startRangeDelay = 0.5f;
    float endRangeDelay = 1;
    float playerDelay = 1.5f;
    bool enablePlatformAnimation = true;  // false: the platforms stay in place, the hero still rises
    bool enablePlayerAnimation = true;    // kept for authored stages; the hero always rises
    GameEvent* AllPlatformsAnimationStarted = nullptr;
    GameEvent* AllPlatformsAnimationCompleted = nullptr;

    // Rest position of each platform root during the show.
    std::unordered_map<const SceneObject*, Vector3> positions;

    void Awake() override;

    void PlayAnimation();
    // The platform a tagged object belongs to: the highest of its ancestors reached through tagged ones.
    SceneObject* GetGroundParent(SceneObject& platform) const;

    // The delay each root waits before rising in the last show.
    const std::unordered_map<const SceneObject*, float>& delays() const { return delays_; }
    void SetSeed(std::uint32_t seed) { random_.seed(seed); }

private:
    Routine Show();
    std::vector<SceneObject*> DropPlatforms();
    float RandomDelay();

    std::unordered_map<const SceneObject*, float> delays_;
    std::minstd_rand random_;
};

}  // namespace pobbin
