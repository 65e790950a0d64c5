#pragma once

namespace pobbin {

// Platform queries and the request to quit.
struct Application {
    static inline bool isMobilePlatform = false;
    static inline int targetFrameRate = 60;
    static inline bool quitRequested = false;

    static void Quit() { quitRequested = true; }
    static void ResetForTests() {
        isMobilePlatform = false;
        targetFrameRate = 60;
        quitRequested = false;
    }
};

}  // namespace pobbin
