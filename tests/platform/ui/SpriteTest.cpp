#include <gtest/gtest.h>

#include "platform/Log.hpp"
#include "platform/ui/Sprite.hpp"

using namespace pobbin;

namespace {

// A painted sprite costs nothing until its pixels are read, is painted once, and one whose painter
// yields the wrong number of bytes is drawn without pixels rather than read past its end.
TEST(SpriteTest, APaintedSpriteIsPaintedOnceWhenFirstReadAndRefusesAWrongSize) {
    Log::SetEcho(false);
    int painted = 0;
    auto sprite = Sprite::Painted("dot", 2, 1, [&painted] {
        ++painted;
        return std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8};
    });
    EXPECT_EQ(painted, 0);
    EXPECT_EQ(sprite->width(), 2);
    ASSERT_TRUE(sprite->hasPixels());
    EXPECT_EQ(sprite->pixels(), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(painted, 1);

    // Let go once a texture holds them: a later read paints the same pixels again.
    sprite->ReleasePixels();
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(sprite->pixels(), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(painted, 2);
    // Pixels given at creation cannot be made again and stay.
    auto given = Sprite::Create("given", 1, 1, {9, 9, 9, 9});
    given->ReleasePixels();
    EXPECT_EQ(given->pixels(), (std::vector<std::uint8_t>{9, 9, 9, 9}));

    auto wrong = Sprite::Painted("short", 2, 2, [] { return std::vector<std::uint8_t>{1, 2, 3, 4}; });
    EXPECT_FALSE(wrong->hasPixels());
    EXPECT_TRUE(wrong->pixels().empty());
}

}  // namespace
