/*
 * Checks the palettes that colour the worlds and the medal icons chosen by rank. Palettes are
 * picked by world number from a list that repeats, so a short list serves any number of worlds.
 * The loaders return null on a fault and name the file in the error; the game's own files must
 * load, and bad colours must be reported with the entry and key.
 */
#include "stages/WorldColorsScriptableObject.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "stages/IconSpritesScriptableObject.hpp"

namespace pobbin {
namespace {

TEST(WorldColorsScriptableObjectTest, PalettesRepeatInOrder) {
    WorldColorsScriptableObject colours;
    for (const char* title : {"a", "b", "c"}) colours.worldPalletes.Add({title, Color::White(), Color::Black()});
    // The index wraps in both directions: 3 gives palette 0 again, and -1 gives the last one,
    // where a plain C++ remainder would stay -1.
    const std::pair<int, const char*> cases[] = {{0, "a"}, {1, "b"}, {2, "c"}, {3, "a"}, {4, "b"}, {-1, "c"}};
    for (const auto& [world, title] : cases) {
        ASSERT_NE(colours.GetPalette(world), nullptr);
        EXPECT_EQ(colours.GetPalette(world)->title, title) << world;
    }
    // An empty list gives null, with no remainder by zero taken.
    EXPECT_EQ(WorldColorsScriptableObject().GetPalette(0), nullptr);
}

TEST(WorldColorsScriptableObjectTest, TheGamePalettesAndIconsLoad) {
    std::string error;
    auto colours = WorldColorsScriptableObject::LoadFromFile(POBBIN_DATA_SOURCE_DIR "/world-colors.json", error);
    ASSERT_NE(colours, nullptr) << error;
    EXPECT_GE(colours->worldPalletes.Count(), 1);
    EXPECT_EQ(colours->worldPalletes[0].bgColor, Color::FromBytes(0x8F, 0xD1, 0x7A));

    auto icons = IconSpritesScriptableObject::LoadFromFile(POBBIN_DATA_SOURCE_DIR "/medal-icons.json", error);
    ASSERT_NE(icons, nullptr) << error;
    // No rank has no icon, so callers must check for null before using the result.
    EXPECT_EQ(icons->GetByRank(Rank::None), nullptr);
    EXPECT_EQ(*icons->GetByRank(Rank::Bronze), icons->bronzeSprite);
    EXPECT_EQ(*icons->GetByRank(Rank::Silver), icons->silverSprite);
    EXPECT_EQ(*icons->GetByRank(Rank::Gold), icons->goldSprite);
}

TEST(WorldColorsScriptableObjectTest, ABadColourIsNamed) {
    const auto path = std::filesystem::temp_directory_path() / ("pobbin-colours-" + std::to_string(::getpid()) + ".json");
    // Five digits, a colour word, digits that aren't hex, and a number instead of a string.
    for (const char* colour : {"\"#12345\"", "\"red\"", "\"#GG0000\"", "12"}) {
        std::ofstream(path) << "{\"worldPalletes\": [{\"title\": \"x\", \"bgColor\": " << colour
                            << ", \"buttonColor\": \"#000000\"}]}";
        std::string error;
        EXPECT_EQ(WorldColorsScriptableObject::LoadFromFile(path, error), nullptr);
        EXPECT_NE(error.find("worldPalletes[0]: \"bgColor\" must be a colour"), std::string::npos) << error;
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    }
    // Eight digits are accepted, the last two being alpha: 40 becomes 0x40. The title is left out
    // as well, so it is optional.
    std::ofstream(path) << "{\"worldPalletes\": [{\"bgColor\": \"#10203040\", \"buttonColor\": \"#000000\"}]}";
    std::string error;
    auto colours = WorldColorsScriptableObject::LoadFromFile(path, error);
    ASSERT_NE(colours, nullptr) << error;
    EXPECT_EQ(colours->worldPalletes[0].bgColor, Color::FromBytes(0x10, 0x20, 0x30, 0x40));
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace pobbin
