/*
 * Switches an SDL window between windowed and fullscreen and keeps the size to return to.
 * SetFullscreen picks one of two ways: SDL's desktop fullscreen, or, on an X server without a
 * window manager, CoverScreen, which moves and sizes the window itself. windowed_ is shared by
 * both ways and by Size and SetSize, so it must be saved before the window grows.
 */
#include "backends/sdl/SdlWindowControl.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#if POBBIN_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace pobbin {

bool SdlWindowControl::IsFullscreen() const {
    return window_ && (coversScreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0);
}

bool SdlWindowControl::HasWindowManager() const {
#if POBBIN_HAVE_X11
    SDL_SysWMinfo info;
    // SDL reads the version field to know the struct's layout, so it must be filled in before the
    // call.
    SDL_VERSION(&info.version);
    if (!window_ || !SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    // A window manager that follows the desktop conventions names itself on the root window.
    Display* display = info.info.x11.display;
    // True asks only for an atom that already exists. None means no client has ever named it on
    // this server, so no window manager can have set the property.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType, &type,
                                          &format, &items, &after, &data);
    if (data) XFree(data);
    return status == Success && items > 0;
#else
    return true;
#endif
}

// Needs a window, which SetFullscreen has checked. Position and size are saved before the move,
// since afterwards they would be the screen's.
void SdlWindowControl::CoverScreen(bool on) {
    if (on) {
        SDL_Rect bounds{0, 0, 0, 0};
        const int display = SDL_GetWindowDisplayIndex(window_);
        if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) != 0) return;  // nothing to cover: F11 does nothing
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
        windowed_ = CurrentSize();
        coversScreen_ = true;
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
        return;
    }
    coversScreen_ = false;
    SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
    SDL_SetWindowPosition(window_, windowedX_, windowedY_);
}

WindowSize SdlWindowControl::CurrentSize() const {
    WindowSize size;
    if (window_) SDL_GetWindowSize(window_, &size.width, &size.height);
    return size;
}

void SdlWindowControl::SetFullscreen(bool on) {
    if (!window_ || on == IsFullscreen()) return;
    // A window that covers the screen leaves the same way it came, even if a window manager has
    // started meanwhile.
    if (coversScreen_ || (on && !HasWindowManager())) {
        CoverScreen(on);
        return;
    }
    if (on) windowed_ = CurrentSize();
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Window systems differ in whether a size set while fullscreen survives leaving it; set it again.
    if (!on && windowed_.width > 0) SetSize(windowed_);
}

WindowSize SdlWindowControl::Size() const { return IsFullscreen() ? windowed_ : CurrentSize(); }

// Also the last step when SetFullscreen leaves desktop fullscreen, so the window then comes back
// centred; CoverScreen restores the old position instead.
void SdlWindowControl::SetSize(WindowSize size) {
    if (!window_ || size.width <= 0 || size.height <= 0) return;
    // Stored before the fullscreen check, so Size reports the new choice at once.
    windowed_ = size;
    if (IsFullscreen()) return;  // taken up when fullscreen ends (coversScreen_ restores windowed_ too)
    SDL_SetWindowSize(window_, size.width, size.height);
    const int display = SDL_GetWindowDisplayIndex(window_);
    const int centred = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display < 0 ? 0 : display));
    SDL_SetWindowPosition(window_, centred, centred);
}

WindowSize SdlWindowControl::LargestSize() const {
    SDL_Rect usable{0, 0, 0, 0};
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    // Usable bounds leave out space the desktop reserves, such as a taskbar. If they can't be
    // read, the current size is the answer.
    if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable) != 0) return CurrentSize();
    return {usable.w, usable.h};
}

}  // namespace pobbin
