#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/render/MipLevels.hpp"

using namespace pobbin;

namespace {

Bitmap Filled(int w, int h, std::uint8_t (*value)(int x, int y, int channel)) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 4; ++k) b.At(x, y)[k] = value(x, y, k);
    return b;
}

}  // namespace

// The sizes a texture's levels must have to be complete: each half the one above, rounded down,
// at least one pixel either way, ending at 1 x 1.
TEST(MipLevelsTest, EveryLevelDownToOnePixelHasTheSizeATextureNeeds) {
    const std::vector<std::pair<int, int>> sizes{{1280, 720}, {5, 3}, {1, 9}, {64, 64}, {2, 1}};
    for (auto [w, h] : sizes) {
        const std::vector<Bitmap> levels = MipLevels::Below(Bitmap(w, h));
        int ew = w, eh = h;
        for (const Bitmap& level : levels) {
            ew = std::max(1, ew / 2);
            eh = std::max(1, eh / 2);
            EXPECT_EQ(level.width, ew) << w << "x" << h;
            EXPECT_EQ(level.height, eh) << w << "x" << h;
            EXPECT_EQ(level.rgba.size(), static_cast<std::size_t>(ew * eh * 4));
        }
        ASSERT_FALSE(levels.empty());
        EXPECT_EQ(levels.back().width, 1);
        EXPECT_EQ(levels.back().height, 1);
    }
    EXPECT_TRUE(MipLevels::Below(Bitmap(1, 1)).empty());
}

// Each pixel is the rounded average of its two by two, channel by channel, alpha too; a last odd
// row or column is read again rather than past the edge.
TEST(MipLevelsTest, APixelIsTheAverageOfTheFourAboveIt) {
    const Bitmap image = Filled(4, 2, [](int x, int y, int k) { return static_cast<std::uint8_t>(x * 40 + y * 100 + k); });
    const Bitmap half = MipLevels::Half(image);
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    // (0 + 40 + 100 + 140) / 4 = 70, then + k for the channel.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(half.At(0, 0)[k], 70 + k);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(half.At(1, 0)[k], 150 + k);  // (80 + 120 + 180 + 220) / 4

    const Bitmap column = Filled(1, 3, [](int, int y, int) { return static_cast<std::uint8_t>(y == 0 ? 10 : 255); });
    const Bitmap halfColumn = MipLevels::Half(column);
    ASSERT_EQ(halfColumn.width, 1);
    ASSERT_EQ(halfColumn.height, 1);
    EXPECT_EQ(halfColumn.At(0, 0)[0], 133);  // (10 + 10 + 255 + 255 + 2) / 4

    const Bitmap white = Filled(7, 5, [](int, int, int) { return std::uint8_t{255}; });
    for (const Bitmap& level : MipLevels::Below(white))
        for (std::uint8_t v : level.rgba) ASSERT_EQ(v, 255);  // no rounding drift down the chain
}
