#pragma once

namespace pobbin {

// The global slow-motion switch, wired to stage events.
class TimeManager {
public:
    // The physics step the engine runs at normal speed.
    static constexpr float NORMAL_FIXED_STEP = 0.02f;

    static inline float timeScale = 0.1f;  // the slow-motion factor

    // The physics step follows the time scale, so trigger volumes are checked as often per real
    // second in slow motion as at normal speed. It is never taken from the frame's own step, which
    // is 0 while paused and large after a hitch.
    static void StartBulletTime();
    static void StopBulletTime();
};

}  // namespace pobbin
