#pragma once
#include <utility>

#include "core/Rank.hpp"
#include "platform/Resources.hpp"

namespace pobbin {

// A stage's thresholds: how many steps and jumps still earn each medal.
class LevelScriptableObject : public Asset {
public:
    int moves = 0;
    int jumps = 0;
    int silverMoves = 2;
    int silverJumps = 1;
    int bronzeMoves = 3;
    int bronzeJumps = 2;

    // Steps allowed for a rank; -1 for None (no allowance, nothing is compared).
    int StepsAllowance(Rank rank) const;
    int JumpsAllowance(Rank rank) const;
};

}  // namespace pobbin
