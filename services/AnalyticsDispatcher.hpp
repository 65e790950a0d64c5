#pragma once
#include <string>

#include "platform/services/IAnalyticsService.hpp"

namespace pobbin {

// Turns game moments into named events for the analytics service: stage start, completion and
// restart, a return through a notification, and skin choices. Every dispatch answers whether the
// service took the event; nothing the service does reaches the player.
class AnalyticsDispatcher {
public:
    // Connected by the start-up wiring; unconnected, every dispatch answers false.
    static inline IAnalyticsService* service = nullptr;

    // level_name "Stage " + levelName, level_index, world_level, level_rank.
    static bool DispatchAnalyticsEvent(const std::string& name, const std::string& levelName, int levelIndex,
                                       int levelWorld, int rank);
    // The same, then level_steps and level_jumps: a finish with the counts it was made with.
    static bool DispatchLevelResult(const std::string& name, const std::string& levelName, int levelIndex,
                                    int levelWorld, int rank, int steps, int jumps);
    // Nothing is sent for a blank factor. return_push_value, return_push_24, return_push_48.
    static bool DispatchAnalyticsEvent(const std::string& name, const std::string& returingFactor);
    static bool DispatchSkinIdEvent(const std::string& name, const std::string& skinId);

    static void ResetForTests() { service = nullptr; }

private:
    static bool SendEvent(const std::string& name, const AnalyticsParameters& parameters);
};

}  // namespace pobbin
