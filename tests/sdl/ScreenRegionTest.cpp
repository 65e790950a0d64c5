/*
 * Checks how a region gathers changed boxes into a short list of rectangles that cover every
 * change without overlapping. Boxes are added one at a time, and the tests look at the resulting
 * list, its pixel total and whether it has grown to the whole screen.
 */
#include <gtest/gtest.h>

#include "backends/sdl/ScreenRegion.hpp"

using namespace pobbin;

namespace {

constexpr int W = 400, H = 300;

ScreenBounds Box(float x0, float y0, float x1, float y1) {
    ScreenBounds b(W, H);
    b.AddPixel(x0, y0);
    b.AddPixel(x1, y1);
    return b;
}

TEST(ScreenRegionTest, FarApartStaysApartAndWhatTouchesIsJoined) {
    ScreenRegion r(W, H);
    EXPECT_TRUE(r.empty());
    r.Add(Box(10, 10, 20, 20));
    r.Add(Box(300, 200, 310, 210));
    ASSERT_EQ(r.rects().size(), 2u);
    EXPECT_EQ(r.pixels(), 2 * 12 * 12) << "each box widened by a pixel on every side";

    // A box that reaches both joins the three into one.
    r.Add(Box(15, 15, 305, 205));
    ASSERT_EQ(r.rects().size(), 1u);
    EXPECT_EQ(r.rects()[0].x, 9);
    EXPECT_EQ(r.rects()[0].right(), 311);

    ScreenRegion near(W, H);
    near.Add(Box(10, 10, 20, 20));
    // Widened, the boxes span 9 to 21 and 23 to 35: they are joined although two pixels still lie
    // between them.
    near.Add(Box(24, 10, 34, 20));  // a few pixels to the right
    EXPECT_EQ(near.rects().size(), 1u);
}

TEST(ScreenRegionTest, ManySmallChangesStayAFewRectanglesAndMostOfTheScreenIsWhole) {
    ScreenRegion r(W, H);
    // Forty small boxes on a grid of eight columns and five rows, 50 pixels apart across and 60
    // upwards.
    for (int i = 0; i < 40; ++i) {
        const float x = static_cast<float>(i % 8) * 50, y = static_cast<float>(i / 8) * 60;
        r.Add(Box(x, y, x + 3, y + 3));
    }
    const auto rects = r.rects();
    EXPECT_LE(static_cast<int>(rects.size()), ScreenRegion::MOST_RECTS);
    for (std::size_t a = 0; a < rects.size(); ++a)
        for (std::size_t b = a + 1; b < rects.size(); ++b) {
            // Right and top edges are exclusive, so rectangles that merely share an edge do not
            // count as overlapping.
            const bool overlap = rects[a].x < rects[b].right() && rects[b].x < rects[a].right() && rects[a].y < rects[b].top() &&
                                 rects[b].y < rects[a].top();
            EXPECT_FALSE(overlap) << "rectangles " << a << " and " << b << " would be drawn twice";
        }
    // Every change is still inside some rectangle.
    for (int i = 0; i < 40; ++i) {
        const int x = (i % 8) * 50 + 1, y = (i / 8) * 60 + 1;
        bool inside = false;
        for (const PixelRect& p : rects) inside |= x >= p.x && x < p.right() && y >= p.y && y < p.top();
        EXPECT_TRUE(inside) << "change " << i;
    }

    ScreenRegion big(W, H);
    // About 360 by 270 of 400 by 300 pixels, some 81% of the screen: enough for the region to
    // become whole and count all 120000 pixels.
    big.Add(Box(0, 0, W * 0.9f, H * 0.9f));
    EXPECT_TRUE(big.whole());
    EXPECT_EQ(big.pixels(), W * H);
    ScreenRegion behind(W, H);
    behind.Add(ScreenBounds::Whole(W, H));
    EXPECT_TRUE(behind.whole());
    EXPECT_EQ(behind.rects().size(), 1u);
}

}  // namespace
