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
};

}  // namespace pobbin
