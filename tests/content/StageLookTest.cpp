// The goal is found by its block first, not only by its flag: it stands out from the ground of every
// world at 3:1 or more, the contrast asked of large shapes against their surroundings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/GameAssets.hpp"
#include "content/StageLook.hpp"
#include "backends/headless/Harness.hpp"
#include "platform/Log.hpp"
#include "progress/StaticDataManager.hpp"
#include "stages/PatternHandler.hpp"
#include "stages/WorldDataScriptableObject.hpp"

using namespace pobbin;

namespace {

// Relative luminance and contrast ratio as the accessibility guidelines define them.
float Luminance(Color c) {
    auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float Contrast(Color a, Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

TEST(StageLookTest, TheGoalStandsOutFromEveryWorldsGround) {
    Log::SetEcho(false);
    Harness h(1.0f / 30.0f);
    StaticDataManager::ResetForTests();
    std::string error;
    ASSERT_TRUE(RegisterGameAssets(error)) << error;
    const WorldDataScriptableObject* catalogue = WorldDataScriptableObject::GetWorldData();
    ASSERT_TRUE(catalogue);
    const Color goal = StageLook::Goal().color;
    // A stage drawn in its own colours wears the builder's ground.
    for (int c = 0; c < 2; ++c)
        EXPECT_GE(Contrast(goal, StageLook::Ground(c, 0, 0).color), 3.0f) << "the builder's own ground " << c;
    int grounds = 0;
    for (int w = 0; w < catalogue->WorldCount(); ++w) {
        auto pattern = PatternHandler::Find(catalogue->worlds[w].style);
        ASSERT_TRUE(pattern) << "world " << w + 1;
        for (const Material& ground : pattern->groundColors) {
            EXPECT_GE(Contrast(goal, ground.color), 3.0f) << "world " << w + 1 << " (" << catalogue->worlds[w].style << ")";
            ++grounds;
        }
    }
    EXPECT_GE(grounds, 2 * catalogue->WorldCount());
}

}  // namespace
