#include <gtest/gtest.h>

#include "app/CommandLine.hpp"

namespace pobbin {
namespace {

TEST(CommandLineTest, SceneNamesTheSceneAWindowRunStartsIn) {
    std::string error;
    auto cl = CommandLine::Parse({"--scene", "SkinUI", "--seconds", "2"}, error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->scene, "SkinUI");
    EXPECT_FALSE(CommandLine::Parse({"--scene"}, error));
    EXPECT_EQ(error, "--scene needs a value");
}

}  // namespace
}  // namespace pobbin
