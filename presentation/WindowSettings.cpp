/*
 * Offers a fixed list of window sizes cut down to what the screen holds, steps through them, and
 * stores the choice. The setters change the window first and then write the preferences;
 * ApplySaved goes the other way, from preferences to window, and writes nothing back.
 */
#include "presentation/WindowSettings.hpp"

#include <array>

#include "platform/Preferences.hpp"

namespace pobbin {

namespace {
// Kept in order of growing area: NextSize stops at the first larger entry, and SizesThatFit falls
// back on the front one.
constexpr std::array<WindowSize, 7> SIZES{{{800, 600}, {1024, 768}, {1280, 720}, {1366, 768}, {1600, 900}, {1920, 1080}, {2560, 1440}}};

bool Fits(WindowSize size, WindowSize largest) { return size.width <= largest.width && size.height <= largest.height; }
}  // namespace

std::span<const WindowSize> WindowSettings::Sizes() { return SIZES; }

std::vector<WindowSize> WindowSettings::SizesThatFit(WindowSize largest) {
    std::vector<WindowSize> out;
    for (WindowSize size : SIZES)
        if (Fits(size, largest)) out.push_back(size);
    // A screen smaller than every size still gets one to choose; the window system shrinks it.
    if (out.empty()) out.push_back(SIZES.front());
    return out;
}

WindowSize WindowSettings::NextSize(WindowSize current, WindowSize largest) {
    const std::vector<WindowSize> sizes = SizesThatFit(largest);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        // The remainder wraps the last size to the first: with six sizes on offer, index 5 leads
        // to 6 % 6 = 0.
        if (sizes[i] == current) return sizes[(i + 1) % sizes.size()];
        const long area = static_cast<long>(sizes[i].width) * sizes[i].height;
        // Unlisted sizes are compared by area: 1300 x 700 is 910000, so 1024 x 768 (786432) is
        // passed over and 1280 x 720 (921600) is returned.
        if (area > static_cast<long>(current.width) * current.height) return sizes[i];
    }
    return sizes.front();
}

std::string WindowSettings::SizeName(WindowSize size) {
    return std::to_string(size.width) + " x " + std::to_string(size.height);
}

bool WindowSettings::SavedFullscreen() { return Preferences::GetInt(FULLSCREEN_KEY, 0) != 0; }

void WindowSettings::ApplySaved(IWindowControl& control) {
    const WindowSize saved{Preferences::GetInt(WIDTH_KEY, 0), Preferences::GetInt(HEIGHT_KEY, 0)};
    // A missing width or height reads as 0 and fails the minimum, so a first run leaves the
    // window's size alone.
    const bool usable = saved.width >= SMALLEST.width && saved.height >= SMALLEST.height && Fits(saved, control.LargestSize());
    if (usable && !(saved == control.Size())) control.SetSize(saved);
    if (SavedFullscreen() != control.IsFullscreen()) control.SetFullscreen(SavedFullscreen());
}

void WindowSettings::SetFullscreen(IWindowControl& control, bool on) {
    control.SetFullscreen(on);
    Preferences::SetInt(FULLSCREEN_KEY, on ? 1 : 0);
}

void WindowSettings::SetSize(IWindowControl& control, WindowSize size) {
    control.SetSize(size);
    Preferences::SetInt(WIDTH_KEY, size.width);
    Preferences::SetInt(HEIGHT_KEY, size.height);
}

}  // namespace pobbin
