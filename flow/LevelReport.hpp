#pragma once
#include <string>

#include "core/Rank.hpp"

namespace pobbin {

// The level parameters every stage report carries.
struct LevelReport {
    std::string levelName;  // "<stage>-<world>"
    int stage = 0;
    int world = 0;
    Rank rank = Rank::None;
    // The counts a finish was made with, so the player's own history can show the fewest; -1 for
    // the reports that are no finish.
    int steps = -1;
    int jumps = -1;
};

}  // namespace pobbin
