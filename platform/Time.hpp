#pragma once

namespace pobbin {

// Frame timing, written by the engine once per frame. Scaled values stop while timeScale is 0.
struct Time {
    static inline double time = 0;          // scaled seconds since start
    static inline double unscaledTime = 0;  // real seconds since start
    static inline float deltaTime = 0;
    static inline float unscaledDeltaTime = 0;
    static inline float timeScale = 1;
    static inline float fixedDeltaTime = 0.02f;
    static inline double fixedTime = 0;
    static inline float maximumDeltaTime = 1.0f / 3.0f;  // a long hitch never becomes one huge step
    static inline long frameCount = 0;

    static double realtimeSinceStartup() { return unscaledTime; }
    static void Reset() {
        time = unscaledTime = fixedTime = 0;
        deltaTime = unscaledDeltaTime = 0;
        timeScale = 1;
        fixedDeltaTime = 0.02f;
        maximumDeltaTime = 1.0f / 3.0f;
        frameCount = 0;
    }
};

}  // namespace pobbin
