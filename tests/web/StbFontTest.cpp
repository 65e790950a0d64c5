// The browser build's text rasteriser is plain C++, so it is tested here with the desktop's tests.
#include "backends/web/StbFont.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace pobbin {
namespace {

const std::string COMFORTAA = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf";
const std::string DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

int Coverage(const Bitmap& b) {
    int lit = 0;
    for (std::size_t i = 3; i < b.rgba.size(); i += 4) lit += b.rgba[i] > 0;
    return lit;
}

TEST(StbFontTest, DecodesUtf8AndReplacesMalformedSequences) {
    struct Case {
        std::string text;
        std::vector<char32_t> expected;
    };
    const Case cases[] = {
        {"Ab", {U'A', U'b'}},
        {"\xC3\xA9", {0xE9}},                      // é, two bytes
        {"\xE2\x82\xAC", {0x20AC}},                // €, three
        {"\xF0\x9F\x98\x80", {0x1F600}},           // four
        {"\xC0\x80x", {0xFFFD, 0xFFFD, U'x'}},     // an overlong form is no character
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // nor is a surrogate: one replacement a byte
        {"\xE2\x82", {0xFFFD, 0xFFFD}},              // cut short at the end
        {"\x80z", {0xFFFD, U'z'}},                 // a stray continuation byte
        {"\xF5\x80\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},  // beyond U+10FFFF
    };
    for (const Case& c : cases) {
        std::vector<char32_t> got;
        for (std::size_t pos = 0; pos < c.text.size();) got.push_back(StbFont::NextCodePoint(c.text, pos));
        EXPECT_EQ(got, c.expected) << "text of " << c.text.size() << " bytes";
    }
}

TEST(StbFontTest, AMissingOrForeignFileIsAnErrorNamingIt) {
    StbFont font;
    std::string error;
    EXPECT_FALSE(font.Load("/nonexistent/font.ttf", "", error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos) << error;
    const auto notAFont = std::filesystem::temp_directory_path() / "pobbin-not-a-font.ttf";
    std::ofstream(notAFont) << "plain text, not a font";
    EXPECT_FALSE(font.Load(notAFont.string(), "", error));
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos) << error;
    std::filesystem::remove(notAFont);
    EXPECT_FALSE(font.ready());
    EXPECT_TRUE(font.Render("text", 20).empty());
}

TEST(StbFontTest, RendersWhiteTextWithCoverageInAlpha) {
    StbFont font;
    std::string error;
    ASSERT_TRUE(font.Load(COMFORTAA, DEJAVU, error)) << error;
    EXPECT_TRUE(font.Render("", 28).empty());
    const Bitmap word = font.Render("Steps 12", 28);
    ASSERT_FALSE(word.empty());
    // One line tall at 28 px: more than the em, less than twice it.
    EXPECT_GT(word.height, 28);
    EXPECT_LT(word.height, 56);
    EXPECT_GT(Coverage(word), word.width * word.height / 20);
    for (std::size_t i = 0; i < word.rgba.size(); i += 4) ASSERT_EQ(word.rgba[i] & word.rgba[i + 1] & word.rgba[i + 2], 255);
    // Longer text, a wider picture; a larger size, a taller one.
    EXPECT_GT(font.Render("Steps 12 of 20", 28).width, word.width);
    EXPECT_GT(font.Render("Steps 12", 48).height, word.height);
}

TEST(StbFontTest, CharactersTheTextFaceLacksComeFromTheFallback) {
    // Comfortaa has no star; DejaVu Sans has one.
    const std::string star = "\xE2\x98\x85";
    StbFont withFallback, fallbackAlone;
    std::string error;
    ASSERT_TRUE(withFallback.Load(COMFORTAA, DEJAVU, error)) << error;
    ASSERT_TRUE(fallbackAlone.Load(DEJAVU, "", error)) << error;
    EXPECT_EQ(withFallback.Render(star, 40).width, fallbackAlone.Render(star, 40).width);
    EXPECT_EQ(Coverage(withFallback.Render(star, 40)), Coverage(fallbackAlone.Render(star, 40)));
}

}  // namespace
}  // namespace pobbin
