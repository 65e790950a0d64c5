#include "platform/Excerpt.hpp"

#include <gtest/gtest.h>

using namespace pobbin;

TEST(ExcerptTest, ControlsAndBrokenBytesAreEscapedAndLongTextIsCut) {
    struct Case {
        std::string text;
        std::size_t max;
        std::string shown;
    };
    const Case cases[] = {
        {"plain", 40, "plain"},
        {"caf\xC3\xA9 \xE2\x86\x92", 40, "caf\xC3\xA9 \xE2\x86\x92"},   // whole characters stay as they are
        {"\x1B[2J\r\n\t\\", 40, "\\x1B[2J\\r\\n\\t\\\\"},                 // a terminal escape is shown, not obeyed
        {"\xC2\x9B" "31m", 40, "\\xC2\\x9B31m"},                             // a C1 control too
        {"\xFF\xC3(\xE0\x80\x80\xED\xA0\x80", 40, "\\xFF\\xC3(\\xE0\\x80\\x80\\xED\\xA0\\x80"},  // broken, overlong, surrogate
        {"\xF0\x9F\x98", 40, "\\xF0\\x9F\\x98"},                             // cut short by the end
        {std::string(10'000'000, 'x'), 5, "xxxxx..."},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9..."},               // cut between characters
        {"", 40, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Excerpt(c.text, c.max), c.shown) << c.shown;
}
