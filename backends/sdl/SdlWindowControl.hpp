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

    // Whether the display has a window manager to honour a fullscreen request. An X server without
    // one (a bare Xvfb, a kiosk) leaves the window as it is while SDL reports the screen's size, so
    // a frame of the screen's size would be drawn into the small window.
    bool HasWindowManager() const;

private:
    WindowSize CurrentSize() const;
    void CoverScreen(bool on);

    SDL_Window* window_;
    WindowSize windowed_{};  // the size to return to while fullscreen
    // Without a window manager "fullscreen" is the window itself moved and sized to cover the screen.
    bool coversScreen_ = false;
    int windowedX_ = 0, windowedY_ = 0;
};

}  // namespace pobbin
