#pragma once

namespace pobbin {

// The ear of the game. While paused, only sources that ignore the listener pause keep playing
// (the others hold their place). Reset with every engine.
struct AudioListener {
    static inline bool pause = false;
    static inline float volume = 1;  // 0..1 over everything

    static void ResetForTests() {
        pause = false;
        volume = 1;
    }
};

}  // namespace pobbin
