#pragma once
#include <string>
#include <vector>

#include "core/Rank.hpp"
#include "progress/WorldUIEvent.hpp"

namespace pobbin {

class WorldDataScriptableObject;

// The one place a finished catalogue stage changes the progress: the next stage unlocked, the best
// kept, the medals, world ranks and open worlds brought up to date, the ending checked, and the
// awards they win. Its caller holds a SaveSystem::OneWrite around it, so all of it (and the skins
// the stage's end unlocks) reaches the file in one write.
class StageCompletion {
public:
    struct Outcome {
        Rank best = Rank::None;       // stored best, this result included
        bool nextInSameWorld = false; // the catalogue has a next stage in the stage's world
        bool worldCompleteQueued = false;  // the world's completion waits in the notification queue
        bool nextWorldOpen = false;   // the world after this one is open and has stages
        // The notifications this end queued, in queue order, the game's result left out.
        std::vector<WorldUIEvent> notices;
    };

    // Without a catalogue the next stage is unknown, so nothing is unlocked or offered.
    static Outcome Record(const WorldDataScriptableObject* catalogue, int world, int stage, Rank rank);

private:
    static bool NextWorldIsOpen(const WorldDataScriptableObject* catalogue, int world);
    static std::vector<WorldUIEvent> NoticesSince(std::size_t queuedBefore);
    static void GrantEnding();
};

}  // namespace pobbin
