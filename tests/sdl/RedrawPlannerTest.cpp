/*
 * Checks which part of a 200x100 screen is redrawn, and how points become the pixel bounds that
 * decision rests on. The planner tests pass a changed region, a size and a background to Plan,
 * which answers with the region to draw. The planner remembers earlier calls, so each expectation
 * depends on the calls before it.
 */
#include <gtest/gtest.h>

#include "backends/sdl/RedrawPlanner.hpp"

using namespace pobbin;

namespace {

constexpr int W = 200, H = 100;
const RedrawPlanner::Background SKY = {1, 0.3f, 0.6f, 0.9f};

ScreenRegion Box(float x0, float y0, float x1, float y1) {
    ScreenBounds b(W, H);
    b.AddPixel(x0, y0);
    b.AddPixel(x1, y1);
    ScreenRegion r(W, H);
    r.Add(b);
    return r;
}

TEST(RedrawPlannerTest, RedrawsWhatChangedAndEverythingAfterAChange) {
    RedrawPlanner planner;
    EXPECT_TRUE(planner.Plan(Box(10, 10, 20, 20), W, H, SKY).whole()) << "not allowed yet";
    planner.SetAllowed(true);

    // What changed, widened by a pixel for edges that round outwards.
    ScreenRegion moved = planner.Plan(Box(50, 30, 60, 40), W, H, SKY);
    ASSERT_FALSE(moved.whole());
    ASSERT_EQ(moved.rects().size(), 1u);
    EXPECT_EQ(moved.rects()[0].x, 49);
    EXPECT_EQ(moved.rects()[0].y, 29);
    EXPECT_EQ(moved.rects()[0].width, 61 - 49);
    EXPECT_EQ(moved.rects()[0].height, 41 - 29);

    struct Case {
        const char* what;
        int width, height;
        RedrawPlanner::Background background;
        bool wholeAsked;
    };
    const Case changes[] = {
        {"a new size", W + 1, H, SKY, false},
        {"a new sky colour", W, H, {1, 0.3f, 0.6f, 0.8f}, false},
        {"a window event", W, H, SKY, true},
    };
    for (const Case& c : changes) {
        // An ordinary frame first, so the whole redraw checked below can only come from this
        // case's own change.
        planner.Plan(Box(50, 30, 60, 40), W, H, SKY);
        if (c.wholeAsked) planner.RedrawWhole();
        EXPECT_TRUE(planner.Plan(Box(50, 30, 60, 40), c.width, c.height, c.background).whole()) << c.what;
        planner.Plan(Box(50, 30, 60, 40), W, H, SKY);  // settle back
    }

    // Nothing changed: nothing to redraw.
    EXPECT_TRUE(planner.Plan(ScreenRegion(W, H), W, H, SKY).empty());
}

// With the identity matrix, -1 to 1 spans the screen. The first point's x falls at (-2 + 1) / 2 *
// 200 = -100 and is clamped to 0; the second lands on pixel (100, 75). With the one-pixel margin
// the bounds run from 0 to 101 across and from 49 to 76 upwards.
TEST(RedrawPlannerTest, PointsAreProjectedClampedAndBehindTheEyeMeanTheWholeScreen) {
    Matrix4 identity;
    ScreenBounds b(W, H);
    b.AddWorldPoint(identity, {-2, 0, 0});  // off the left edge: clamped
    b.AddWorldPoint(identity, {0, 0.5f, 0});
    EXPECT_FALSE(b.whole());
    EXPECT_EQ(b.x(), 0);
    EXPECT_EQ(b.width(), W / 2 + 1);
    EXPECT_EQ(b.y(), H / 2 - 1);
    EXPECT_EQ(b.height(), H * 3 / 4 + 1 - (H / 2 - 1));

    Matrix4 flipW;  // w = -1: the point is behind the eye and has no place on screen
    flipW.At(3, 3) = -1;
    ScreenBounds behind(W, H);
    behind.AddBox(flipW, {-0.1f, -0.1f, -0.1f}, {0.1f, 0.1f, 0.1f});
    EXPECT_TRUE(behind.whole());
    EXPECT_EQ(behind.width(), W);
}

}  // namespace
