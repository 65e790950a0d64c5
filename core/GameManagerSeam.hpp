#pragma once
#include <functional>

namespace pobbin {

// How the hero reaches the stage's game manager without depending on it: the game manager connects
// these when it is created. Unconnected, the call is skipped (a stage without a manager, in tests).
struct GameManagerSeam {
    static inline std::function<void()> resetLevel;
    static void ResetLevel() {
        if (resetLevel) resetLevel();
    }
};

}  // namespace pobbin
