/*
 * Moves an SDL window between desktop fullscreen and a windowed size, and centres it after each
 * resize. The methods share windowed_: going fullscreen saves the current size there, leaving
 * hands it back to SetSize, and a SetSize made during fullscreen only updates it. With a null
 * window both setters do nothing and Size returns a default WindowSize.
 */
#include "backends/sdl/SdlWindowControl.hpp"

#include <SDL.h>

namespace pobbin {

bool SdlWindowControl::IsFullscreen() const {
    // This mask includes the plain SDL_WINDOW_FULLSCREEN bit, so either kind of fullscreen makes
    // the test true.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

WindowSize SdlWindowControl::CurrentSize() const {
    WindowSize size;
    if (window_) SDL_GetWindowSize(window_, &size.width, &size.height);
    return size;
}

void SdlWindowControl::SetFullscreen(bool on) {
    if (!window_ || on == IsFullscreen()) return;
    if (on) windowed_ = CurrentSize();
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Window systems differ in whether a size set while fullscreen survives leaving it; set it again.
    if (!on && windowed_.width > 0) SetSize(windowed_);
}

WindowSize SdlWindowControl::Size() const { return IsFullscreen() ? windowed_ : CurrentSize(); }

void SdlWindowControl::SetSize(WindowSize size) {
    if (!window_ || size.width <= 0 || size.height <= 0) return;
    windowed_ = size;
    if (IsFullscreen()) return;  // taken up when fullscreen ends
    SDL_SetWindowSize(window_, size.width, size.height);
    const int display = SDL_GetWindowDisplayIndex(window_);
    // The macro packs the display index into the coordinate, which keeps the window centred on its
    // own screen; a failed lookup (negative) falls back to display 0.
    const int centred = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display < 0 ? 0 : display));
    SDL_SetWindowPosition(window_, centred, centred);
}

WindowSize SdlWindowControl::LargestSize() const {
    SDL_Rect usable{0, 0, 0, 0};
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable) != 0) return CurrentSize();
    return {usable.w, usable.h};
}

}  // namespace pobbin
