#pragma once

struct SDL_Window;

namespace pobbin {

// Shows a part of the back buffer in the window instead of swapping all of it, where the window
// system and driver can: on X11 with GLX's copy-sub-buffer extension, which software renderers
// offer. A software renderer copies every presented pixel on the CPU, so a frame that redrew a
// fifth of the screen is shown for about a fifth of the cost. Unlike a swap, the copy leaves the
// back buffer as it was, so the next frame can start from this one.
class PartialPresenter {
public:
    // Looks for the extension on the window's display; false where there is none.
    bool Attach(SDL_Window* window);
    // The rectangle in drawable pixels, y up, as OpenGL counts.
    void Present(int x, int y, int width, int height) const;

private:
    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width, int height);
    void* display_ = nullptr;
    unsigned long drawable_ = 0;
    CopySubBuffer copy_ = nullptr;
};

}  // namespace pobbin
