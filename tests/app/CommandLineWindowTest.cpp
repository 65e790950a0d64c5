/*
 * Checks that --window turns text such as 800x600 into a pair of ints, stays unset when absent,
 * and refuses other text with an error naming the option.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.hpp"

using namespace pobbin;

TEST(CommandLineWindowTest, ASizeIsReadAndAnythingElseRefused) {
    std::string error;
    auto cl = CommandLine::Parse({"--window", "800x600", "--stage", "2-1"}, error);
    ASSERT_TRUE(cl) << error;
    ASSERT_TRUE(cl->window);
    EXPECT_EQ(*cl->window, (std::pair{800, 600}));
    EXPECT_FALSE(CommandLine::Parse({"--stage", "2-1"}, error)->window) << "the default size stays";
    // 100x100 and 9000x600 are well formed but refused for their size, so the numbers have limits
    // too.
    for (const char* bad : {"800", "800x", "x600", "800x600x", "axb", "100x100", "9000x600", "-800x600"}) {
        error.clear();
        EXPECT_FALSE(CommandLine::Parse({"--window", bad}, error)) << bad;
        EXPECT_NE(error.find("--window"), std::string::npos) << bad;
    }
    EXPECT_FALSE(CommandLine::Parse({"--window"}, error));
}
