#pragma once
#include <cstdint>
#include <vector>

#include "core/Rank.hpp"

namespace pobbin {

// One stage's stored result.
struct LevelData {
    std::int32_t world = 0;
    std::int32_t level = 0;
    Rank rank = Rank::None;  // the best reached so far
    bool unlocked = false;
    bool played = false;  // finished at least once
    bool operator==(const LevelData&) const = default;
};

// Saved as it stands; nothing adds to it.
struct WorldData {
    std::vector<std::int32_t> unlockedWorlds;
    bool operator==(const WorldData&) const = default;
};

// Saved as it stands; nothing counts into it.
struct PlayerStats {
    std::int32_t jumps = 0;
    std::int32_t restarts = 0;
    bool operator==(const PlayerStats&) const = default;
};

}  // namespace pobbin
