/*
 * Checks how TextFit::Fit arranges coloured runs of text in a box: text that fits is left alone, a
 * long line wraps where the height allows, and otherwise the pixel size goes down. Fit gets the
 * runs, the wanted size, the box width and height, whether it may wrap, and a measuring function.
 * Measure stands in for a font, so the expected breaks and sizes can be worked out by hand from
 * character counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/TextFit.hpp"

using namespace pobbin;

namespace {

// Every character a tenth of the size wide, so widths are easy to reckon: "abcd" at 20 is 8.
float Measure(const std::string& text, int pixelSize) { return static_cast<float>(text.size()) * static_cast<float>(pixelSize) / 10; }

const Color INK = Color::Black();
const Color RED = Color::FromBytes(255, 0, 0);

// Puts a line's runs back together, since one line can hold several pieces of different colours.
std::string Joined(const TextFit::Line& line) {
    std::string s;
    for (const TextRun& p : line.pieces) s += p.text;
    return s;
}

std::vector<std::string> Lines(const TextFit::Result& r) {
    std::vector<std::string> out;
    for (const TextFit::Line& l : r.lines) out.push_back(Joined(l));
    return out;
}

TEST(TextFitTest, TextThatFitsIsLeftAsWritten) {
    // 11 characters at 20 are 22 wide; a taller text than its box is left too (it was written so).
    const TextFit::Result r = TextFit::Fit({{"hello there", INK}}, 20, 30, 10, true, Measure);
    EXPECT_EQ(r.pixelSize, 20);
    EXPECT_EQ(Lines(r), std::vector<std::string>{"hello there"});
    const TextFit::Result two = TextFit::Fit({{"one\ntwo", INK}}, 20, 30, 10, true, Measure);
    // A newline in the text starts a new line even though nothing needed wrapping.
    EXPECT_EQ(Lines(two), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(two.pixelSize, 20);
}

TEST(TextFitTest, ALongLineWrapsAtSpacesWhereTheBoxIsTallEnough) {
    // "aaaa bbbb cccc" is 28 wide at 20; the box is 20 wide and holds three lines of 24.
    const TextFit::Result r = TextFit::Fit({{"aaaa bbbb cccc", INK}}, 20, 20, 75, true, Measure);
    EXPECT_EQ(r.pixelSize, 20);
    // "aaaa bbbb" is 9 characters, 18 wide; adding " cccc" would make 28, past the 20 allowed. The
    // space at the break is dropped.
    EXPECT_EQ(Lines(r), (std::vector<std::string>{"aaaa bbbb", "cccc"}));
    for (const TextFit::Line& line : r.lines) EXPECT_LE(line.width, 20);
}

TEST(TextFitTest, WithoutRoomToWrapTheTextIsDrawnSmallerNotCut) {
    const struct {
        const char* name;
        bool wrap;
        float height;
    } cases[] = {{"single line box", true, 24}, {"no wrapping", false, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two lines at size 20 need a height of 48, so the first box has no room to wrap; the
        // second has the height but may not use it.
        const TextFit::Result r = TextFit::Fit({{"aaaa bbbb cccc", INK}}, 20, 20, c.height, c.wrap, Measure);
        EXPECT_LT(r.pixelSize, 20);
        EXPECT_GE(r.pixelSize, 10);
        std::string all;
        // The added space keeps words apart that ended up on different lines.
        for (const std::string& l : Lines(r)) all += l + " ";
        EXPECT_EQ(all.find("aaaa"), 0u);  // every word is still there
        EXPECT_NE(all.find("cccc"), std::string::npos);
        for (const TextFit::Line& line : r.lines) EXPECT_LE(line.width, 20.5f);
        EXPECT_LE(static_cast<float>(r.lines.size()) * static_cast<float>(r.pixelSize) * TextFit::LINE_SPACING, c.height + 0.5f);
    }
}

TEST(TextFitTest, AWordWiderThanTheBoxAtHalfSizeIsScaledToTheWidth) {
    // 21 characters are 84 wide at 40 and still 42 at half size, with no space to break at. The
    // size must therefore go below half: 9 gives 18.9, which fits.
    const TextFit::Result r = TextFit::Fit({{"Donaudampfschifffahrt", INK}}, 40, 20, 50, true, Measure);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_LE(r.lines[0].width, 20);
    EXPECT_GE(r.pixelSize, 4);
}

TEST(TextFitTest, WrappingKeepsEachWordsColour) {
    const TextFit::Result r = TextFit::Fit({{"reach the ", INK}, {"golden goal", RED}, {" now", INK}}, 10, 12, 100, true, Measure);
    ASSERT_GE(r.lines.size(), 2u);
    bool sawRed = false;
    for (const TextFit::Line& line : r.lines) {
        for (const TextRun& p : line.pieces) {
            // The two red words are looked for separately because a line break may fall between
            // them and split their run.
            if (p.text.find("golden") != std::string::npos || p.text.find("goal") != std::string::npos) {
                EXPECT_EQ(p.color, RED);
                sawRed = true;
            }
        }
        EXPECT_NE(line.pieces.front().text.front(), ' ');  // no line starts or ends on a space
        EXPECT_NE(line.pieces.back().text.back(), ' ');
    }
    // Without this the test would pass if the red words had vanished and the colour check never
    // ran.
    EXPECT_TRUE(sawRed);
}

}  // namespace
