// Resizing the window and switching fullscreen: the game keeps running, and every frame after the
// change fills the new size, interface included. scripts/test.d/window-tests also runs these on
// 1280x1024 and 1920x1080 screens.
#include <SDL.h>
#include <gtest/gtest.h>

#include "flow/HUDManager.hpp"
#include "platform/Object.hpp"
#include "platform/Screen.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "tests/sdl/WindowFixture.hpp"
#include "tests/sdl/WindowPixels.hpp"

using namespace pobbin;

namespace {

bool IsBlank(const std::uint8_t* p) { return p[0] < 8 && p[1] < 8 && p[2] < 8; }

// The sky is drawn behind everything, so no corner of a whole frame is left black.
void ExpectCornersDrawn(const Bitmap& img, const std::string& what) {
    ASSERT_FALSE(img.empty()) << what;
    for (auto [x, y] : {std::pair{1, 1}, {img.width - 2, 1}, {1, img.height - 2}, {img.width - 2, img.height - 2}})
        EXPECT_FALSE(IsBlank(img.At(x, y))) << what << ": corner " << x << "," << y << " is blank";
}

bool FitsOnScreen(SDL_Window* window, int w, int h) {
    SDL_Rect screen{};
    int x = 0, y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    return SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &screen) == 0 && x >= 0 && y >= 0 &&
           x + w <= screen.w && y + h <= screen.h;
}

using WindowResizeTest = WindowFixture;

TEST_F(WindowResizeTest, ResizesKeepTheGameRunningAndEachFrameFillsTheNewSize) {
    Run(200);
    for (auto [w, h] : {std::pair{800, 600}, {1300, 730}, {1920, 1080}, {1280, 720}}) {
        const std::string what = std::to_string(w) + "x" + std::to_string(h);
        SDL_SetWindowPosition(backend->window(), 0, 0);
        SDL_SetWindowSize(backend->window(), w, h);
        Bitmap frame = Run(8);
        ASSERT_EQ(backend->drawableWidth(), w) << what;
        ASSERT_EQ(backend->drawableHeight(), h) << what;
        EXPECT_EQ(frame.width, w) << what;
        ExpectCornersDrawn(frame, what);
        // The title keeps its place at the top left of the new size.
        HUDManager* hud = Object::FindObjectOfType<HUDManager>();
        ASSERT_TRUE(hud && hud->stageDisplay);
        auto corners = RectTransform::Of(hud->stageDisplay->gameObject()).GetWorldCorners();
        EXPECT_EQ(Screen::width, w) << what;
        EXPECT_GT(corners[1].y, h - 0.2f * h) << what << ": the title is not at the top";
        EXPECT_LT(corners[1].y, h) << what << ": the title is above the window";
        if (FitsOnScreen(backend->window(), w, h)) {
            Bitmap shown = WindowPixels(backend->window());
            if (!shown.empty()) ExpectCornersDrawn(shown, what + " on screen");
        }
    }
}

// Fullscreen on and off keeps the game running, and the frame is never larger than the window that
// shows it: without a window manager (as under Xvfb) nobody honours the request, so the window itself
// is sized to the screen, and given its own size back after.
TEST_F(WindowResizeTest, FullscreenOnAndOffKeepsTheGameRunning) {
    Run(60);
    const int windowedW = backend->drawableWidth(), windowedH = backend->drawableHeight();
    for (int i = 0; i < 4; ++i) {
        backend->ToggleFullscreen();
        Bitmap frame = Run(8);
        EXPECT_EQ(frame.width, backend->drawableWidth());
        EXPECT_EQ(frame.height, backend->drawableHeight());
        Bitmap shown = WindowPixels(backend->window());
        if (shown.empty()) continue;  // no X window to read back
        EXPECT_EQ(shown.width, frame.width) << "toggle " << i + 1 << ": the frame and its window differ";
        EXPECT_EQ(shown.height, frame.height) << "toggle " << i + 1;
        ExpectCornersDrawn(shown, "toggle " + std::to_string(i + 1) + " on screen");
    }
    EXPECT_EQ(backend->drawableWidth(), windowedW);
    EXPECT_EQ(backend->drawableHeight(), windowedH);
}

}  // namespace
