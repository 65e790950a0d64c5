#pragma once
#include <utility>

#include "platform/Component.hpp"

namespace pobbin {

class IStepJumpDisplay;
class RankingManager;

// Counts the hero's steps and jumps, shows them and lets the rank manager compare them.
class UnitResources : public Component {
public:
    int steps = 0;
    int jumps = 0;
    Ref<IStepJumpDisplay> playerInterface;
    Ref<RankingManager> rankingManager;

    void Start() override;
    void SetDisplay();
    void UseStep();
    void UseJump();
    std::pair<int, int> GetMoves() const { return {steps, jumps}; }
};

}  // namespace pobbin
