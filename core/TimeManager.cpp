#include "core/TimeManager.hpp"

#include "platform/Log.hpp"
#include "platform/Time.hpp"

namespace pobbin {

void TimeManager::StartBulletTime() {
    float scale = timeScale;
    if (!(scale > 0)) {
        // A zero step would stall the physics loop; the game's own pause is the way to stop time.
        Log::Warning("time", "slow-motion factor must be above 0; using 0.1");
        scale = 0.1f;
    }
    Time::timeScale = scale;
    Time::fixedDeltaTime = NORMAL_FIXED_STEP * scale;
}

void TimeManager::StopBulletTime() {
    Time::timeScale = 1;
    Time::fixedDeltaTime = NORMAL_FIXED_STEP;
}

}  // namespace pobbin
