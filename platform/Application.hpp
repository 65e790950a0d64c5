#pragma once

namespace pobbin {

// Platform queries and the request to quit.
struct Application {
    static inline bool isMobilePlatform = false;
    static inline bool isEditor = false;  // the built game never runs inside an authoring tool
    static inline int targetFrameRate = 60;
    static inline bool quitRequested = false;

    static void Quit() { quitRequested = true; }
    static void ResetForTests() {
        isMobilePlatform = false;
        isEditor = false;
        targetFrameRate = 60;
        quitRequested = false;
    }
};

}  // namespace pobbin
