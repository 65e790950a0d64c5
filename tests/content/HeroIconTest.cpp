#include <gtest/gtest.h>

#include <algorithm>

#include "content/HeroIcon.hpp"

namespace pobbin {
namespace {

float Luminance(const std::uint8_t* p) { return (0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2]) / 255.0f; }

// The darkest opaque pixel of a box of the picture, given as fractions of its size.
float DarkestIn(const Bitmap& image, float left, float top, float right, float bottom) {
    float darkest = 1;
    for (int y = static_cast<int>(top * image.height); y < static_cast<int>(bottom * image.height); ++y)
        for (int x = static_cast<int>(left * image.width); x < static_cast<int>(right * image.width); ++x)
            if (image.At(x, y)[3] > 200) darkest = std::min(darkest, Luminance(image.At(x, y)));
    return darkest;
}

TEST(HeroIconTest, EverySizeShowsAPinkFaceWithTwoEyesOnAClearBackground) {
    for (int size : HeroIcon::SIZES) {
        SCOPED_TRACE(size);
        Bitmap icon = HeroIcon::Draw(size);
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
            EXPECT_EQ(icon.At(x, y)[3], 0) << x << "," << y;
        // Below the eyes: the body, opaque and pink.
        const std::uint8_t* cheek = icon.At(size / 2, size * 2 / 3);
        EXPECT_EQ(cheek[3], 255);
        EXPECT_GT(cheek[0], cheek[1] + 60);
        EXPECT_GT(cheek[0], cheek[2] + 40);
        // A dark pupil on each side of the face, so the hero looks at you even at 16 pixels.
        EXPECT_LT(DarkestIn(icon, 0.2f, 0.3f, 0.5f, 0.55f), 0.35f);
        EXPECT_LT(DarkestIn(icon, 0.5f, 0.3f, 0.8f, 0.55f), 0.35f);
    }
    EXPECT_TRUE(HeroIcon::Draw(0).empty());
}

}  // namespace
}  // namespace pobbin
