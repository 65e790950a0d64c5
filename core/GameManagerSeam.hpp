#pragma once
#include <functional>

namespace pobbin {

// How pieces built before the stage's game manager reach it: the game manager connects these when it
// is created and clears them when it is destroyed. Unconnected, a call is skipped (a stage without a
// manager, as in many tests) and a query answers as a stage in play would.
struct GameManagerSeam {
    static inline std::function<void()> resetLevel;      // restart the stage (after a fall)
    static inline std::function<void()> endLevel;        // the goal was reached
    static inline std::function<bool()> inTutorial;      // the tutorial state holds
    static inline std::function<void()> setControlType;  // enable the readers of the chosen control type
    static inline std::function<void()> setLevelEnded;   // the goal was entered: pausing stops working
    static inline std::function<bool()> isPlaying;       // the playing state holds
    static inline std::function<bool()> jumpAllowed;     // the stage lets the hero jump

    static void ResetLevel() {
        if (resetLevel) resetLevel();
    }
    static void EndLevel() {
        if (endLevel) endLevel();
    }
    static bool InTutorial() { return inTutorial ? inTutorial() : false; }
    static void SetControlType() {
        if (setControlType) setControlType();
    }
    static void SetLevelEnded() {
        if (setLevelEnded) setLevelEnded();
    }
    // Unlike the other queries this one answers false without a manager: pieces that wait for play to
    // begin (the start point) must keep waiting in a stage that has none.
    static bool IsPlaying() { return isPlaying ? isPlaying() : false; }
    // Without a manager nothing restricts the hero's jumps.
    static bool JumpAllowed() { return jumpAllowed ? jumpAllowed() : true; }
    static void Clear() {
        resetLevel = nullptr;
        endLevel = nullptr;
        inTutorial = nullptr;
        setControlType = nullptr;
        setLevelEnded = nullptr;
        isPlaying = nullptr;
        jumpAllowed = nullptr;
    }
};

}  // namespace pobbin
