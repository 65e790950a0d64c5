#pragma once
#include <span>
#include <string>
#include <vector>

#include "platform/IWindowControl.hpp"

namespace pobbin {

// The player's fullscreen and window-size choices, kept as the preferences "Fullscreen" (1 or 0),
// "WindowWidth" and "WindowHeight", and applied to the run's window. The window runner connects the
// window (`window`) and applies what was kept before the first frame; without a window the options
// page leaves both choices out.
class WindowSettings {
public:
    static inline IWindowControl* window = nullptr;

    // The sizes offered, smallest first; only those the screen holds whole are offered.
    static std::span<const WindowSize> Sizes();
    static std::vector<WindowSize> SizesThatFit(WindowSize largest);
    // The offered size after the current one (back to the smallest after the largest); a size not
    // in the list moves to the first offered size larger than it.
    static WindowSize NextSize(WindowSize current, WindowSize largest);
    static std::string SizeName(WindowSize size);  // "1280 x 720"

    // The kept choices, put in force on the window. A kept size the screen cannot hold (or that is
    // not a size at all, from a hand-edited file) is left alone; the window keeps the size it opened with.
    static void ApplySaved(IWindowControl& control);
    static bool SavedFullscreen();
    static void SetFullscreen(IWindowControl& control, bool on);
    static void SetSize(IWindowControl& control, WindowSize size);

    static constexpr const char* FULLSCREEN_KEY = "Fullscreen";
    static constexpr const char* WIDTH_KEY = "WindowWidth";
    static constexpr const char* HEIGHT_KEY = "WindowHeight";
    static constexpr WindowSize SMALLEST{640, 480};
};

}  // namespace pobbin
