#pragma once
#include <cstdint>
#include <map>
#include <string_view>
#include <utility>

#include "core/Rank.hpp"

namespace pobbin {

// The player's own history, read back from the analytics lines the game wrote: per stage how often it
// was started, finished and restarted, its best and latest rank, and the time from each start to the
// finish or restart that closed it (a start the game was quit on counts no time); of its finishes
// the fewest steps and the fewest jumps (each on its own: they need not come from one finish) and the
// shortest time from start to finish; and the day it was last played. -1 where nothing tells.
struct PlayHistory {
    struct Stage {
        int played = 0;
        int finished = 0;
        int restarted = 0;
        Rank best = Rank::None;
        Rank latest = Rank::None;
        std::int64_t seconds = 0;
        int fewestSteps = -1;
        int fewestJumps = -1;
        std::int64_t fastestSeconds = -1;
        std::int64_t lastPlayed = -1;  // seconds since 1970, UTC, of its latest line
    };

    std::map<std::pair<int, int>, Stage> stages;  // by (world, stage)
    int unreadableLines = 0;

    // Adds the lines of one file, oldest first.
    void Read(std::string_view content);
    Stage Totals() const;

private:
    struct OpenStart {
        std::pair<int, int> stage;
        std::int64_t time = 0;
    };
    void Add(std::string_view line);
    bool hasOpenStart_ = false;
    OpenStart open_;
};

}  // namespace pobbin
