#pragma once

namespace pobbin {

// A window's size in window points (not pixels: a high-density screen draws more pixels in it).
struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

// What the game may ask of the window it is shown in: fullscreen, and the window's size. The window
// backend answers; a run without a window of its own (headless, a browser page, a phone) has none,
// and the game offers neither option there.
class IWindowControl {
public:
    virtual ~IWindowControl() = default;
    virtual bool IsFullscreen() const = 0;
    virtual void SetFullscreen(bool on) = 0;
    // The size of the window when it is not fullscreen; set while fullscreen, it is the size the
    // window returns to.
    virtual WindowSize Size() const = 0;
    virtual void SetSize(WindowSize size) = 0;
    // The largest window the screen it is on can show whole (the screen less its panels).
    virtual WindowSize LargestSize() const = 0;
};

}  // namespace pobbin
