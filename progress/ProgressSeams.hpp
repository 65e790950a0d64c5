#pragma once
#include <functional>
#include <string>

#include "core/Rank.hpp"
#include "progress/WorldUIEvent.hpp"

namespace pobbin {

// Where progress reaches the menu notification queue, the awards and the skin bag. Those pieces are
// built on top of progress and connect themselves here; a step whose hook is unset is skipped.
struct ProgressSeams {
    // Appends a notification to the menu queue and saves the queue.
    static inline std::function<void(int world, WorldUIEvent::NotificationType type)> addWorldUIEvent;
    // Marks the world's award acquired when the rank is Gold.
    static inline std::function<void(Rank rank, int world)> acquireWorldAward;
    // Locks every skin of the skin manager's bag except the one given.
    static inline std::function<void(const std::string& keptSkinId)> resetSkinUnlockStatus;

    static void ResetForTests() {
        addWorldUIEvent = nullptr;
        acquireWorldAward = nullptr;
        resetSkinUnlockStatus = nullptr;
    }
};

}  // namespace pobbin
