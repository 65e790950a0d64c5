#pragma once
#include "platform/render/Bitmap.hpp"

struct SDL_Window;

namespace pobbin {

// What the window shows on screen, read back from the X server (not from OpenGL's buffers).
// Empty where the window is not on X11 or the test was built without Xlib.
Bitmap WindowPixels(SDL_Window* window);

}  // namespace pobbin
