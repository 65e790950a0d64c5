#pragma once
#include "platform/IWindowControl.hpp"

struct SDL_Window;

namespace pobbin {

// Fullscreen and size for an SDL window. Fullscreen covers the desktop at its own resolution
// (no mode change, so leaving it is instant); the windowed size is remembered here, because while
// fullscreen the window reports the screen's size.
class SdlWindowControl : public IWindowControl {
public:
    explicit SdlWindowControl(SDL_Window* window = nullptr, WindowSize windowed = {}) : window_(window), windowed_(windowed) {}

    bool IsFullscreen() const override;
    void SetFullscreen(bool on) override;
    WindowSize Size() const override;
    void SetSize(WindowSize size) override;
    WindowSize LargestSize() const override;

private:
    WindowSize CurrentSize() const;

    SDL_Window* window_;
    WindowSize windowed_{};  // the size to return to while fullscreen
};

}  // namespace pobbin
