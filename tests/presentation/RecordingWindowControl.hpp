#pragma once
// A window that does what it is asked and remembers it, on a screen of a chosen size.
#include "platform/IWindowControl.hpp"

namespace pobbin::testing {

class RecordingWindowControl : public IWindowControl {
public:
    WindowSize size{1280, 720};
    WindowSize largest{1920, 1040};
    bool fullscreen = false;
    int sizeChanges = 0, fullscreenChanges = 0;

    bool IsFullscreen() const override { return fullscreen; }
    void SetFullscreen(bool on) override { fullscreen = on, ++fullscreenChanges; }
    WindowSize Size() const override { return size; }
    void SetSize(WindowSize s) override { size = s, ++sizeChanges; }
    WindowSize LargestSize() const override { return largest; }
};

}  // namespace pobbin::testing
