#pragma once
#include "platform/Component.hpp"

namespace pobbin {

// The hero's blob shadow: it follows the hero over the ground and shrinks as the hero rises,
// vanishing over holes.
class UnitShadowController : public Component {
public:
    // Authored.
    Transform* shadowProjection = nullptr;
    float targetY = 0;  // 0: the shadow's own starting height
    float maxDistance = 4;
    int targetLayer = 0;
    // Lies on whatever ground the ray finds instead of a fixed plane, so raised blocks keep it.
    bool followGround = false;

    float startingY = 0, startingScale = 0;
    bool onTransition = false;  // frozen while set

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    static constexpr float LIFT = 0.03f;  // above the ground face, so the two never fight
};

}  // namespace pobbin
