// The fullscreen and window-size choices: which sizes are offered, how the size button moves through
// them, and what a later run puts in force from the kept preferences.
#include <gtest/gtest.h>

#include "backends/headless/Harness.hpp"
#include "platform/Preferences.hpp"
#include "presentation/WindowSettings.hpp"
#include "tests/presentation/RecordingWindowControl.hpp"

namespace pobbin::testing {
namespace {

TEST(WindowSettingsTest, TheSizeButtonMovesThroughTheSizesTheScreenHolds) {
    struct Case {
        WindowSize current, largest, next;
    } cases[] = {
        {{1280, 720}, {1920, 1040}, {1366, 768}},
        {{1600, 900}, {1920, 1040}, {800, 600}},   // 1920 x 1080 is taller than the screen less its panel
        {{1100, 650}, {1920, 1040}, {1024, 768}},  // a window dragged to its own size goes to the next larger
        {{2560, 1440}, {2560, 1440}, {800, 600}},
        {{1280, 720}, {1280, 720}, {800, 600}},
        {{700, 500}, {720, 540}, {800, 600}},  // a screen smaller than every size still has one
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowSettings::NextSize(c.current, c.largest), c.next)
            << WindowSettings::SizeName(c.current) << " on " << WindowSettings::SizeName(c.largest);
    EXPECT_EQ(WindowSettings::SizesThatFit({1920, 1040}).size(), 5u);
}

TEST(WindowSettingsTest, ChoicesAreKeptAndPutInForceInTheNextRun) {
    Harness h;
    RecordingWindowControl window;
    WindowSettings::SetSize(window, {1600, 900});
    WindowSettings::SetFullscreen(window, true);
    ASSERT_TRUE(Preferences::Save());
    Preferences::ResetForTests();  // a new run reads the file

    RecordingWindowControl next;
    WindowSettings::ApplySaved(next);
    EXPECT_EQ(next.size, (WindowSize{1600, 900}));
    EXPECT_TRUE(next.fullscreen);

    // Kept sizes no window can take (a hand-edited file, a smaller screen than last time) are left alone.
    for (WindowSize bad : {WindowSize{0, 0}, WindowSize{-5, 900}, WindowSize{320, 200}, WindowSize{99999, 99999}}) {
        Preferences::SetInt(WindowSettings::WIDTH_KEY, bad.width);
        Preferences::SetInt(WindowSettings::HEIGHT_KEY, bad.height);
        Preferences::SetInt(WindowSettings::FULLSCREEN_KEY, 0);
        RecordingWindowControl fresh;
        WindowSettings::ApplySaved(fresh);
        EXPECT_EQ(fresh.sizeChanges, 0) << WindowSettings::SizeName(bad);
        EXPECT_EQ(fresh.fullscreenChanges, 0) << "already windowed";
    }
}

}  // namespace
}  // namespace pobbin::testing
