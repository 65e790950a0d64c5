#pragma once

namespace pobbin {

// Size of the drawing surface in pixels, written by the backend whenever the window changes.
// The headless backend keeps the default, a common phone-landscape size.
struct Screen {
    static inline int width = 1920;
    static inline int height = 1080;
    static inline float dpi = 96;

    static void ResetForTests() {
        width = 1920;
        height = 1080;
        dpi = 96;
    }
};

}  // namespace pobbin
