#pragma once
#include <string>
#include <vector>

#include "core/Rank.hpp"
#include "progress/WorldUIEvent.hpp"

namespace pobbin {

// What the results panel is handed when a stage ends.
struct StageResult {
    int world = 0;
    int stage = 0;
    Rank rank = Rank::None;  // reached this time
    Rank best = Rank::None;  // stored best, this result included
    int steps = 0;
    int jumps = 0;
    bool offerNextStage = false;
    // The world's last stage, with the next world open: the way on is that world's first stage.
    bool offerNextWorld = false;
    bool playingOnPC = false;
    std::string unsaved;  // why the progress could not be written ("the disk is full"), or empty
    // A stage outside the catalogue names itself: over the title, then the title (else World and Stage).
    std::string heading;
    std::string title;
    // The notifications this stage's end queued, in queue order: each is announced here once (the
    // stage selection page plays them again until the player has seen them there).
    std::vector<WorldUIEvent> notices;
};

}  // namespace pobbin
