/*
 * Builds example stages with contrast marking switched on or off and compares the shapes of the
 * marks found in the resulting scene. The flag is set before the scene loads, because the
 * registered builder runs during the load. The sprite names come back sorted, so the checks rest
 * on how many marks of a shape exist and not on where they sit. The harness has to be alive before
 * the first stage is built.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backends/headless/Harness.hpp"
#include "content/GameAssets.hpp"
#include "content/StageBuilder.hpp"
#include "platform/Object.hpp"
#include "platform/Preferences.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/SceneObject.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "presentation/ContrastSettings.hpp"
#include "stages/StageFile.hpp"

namespace pobbin {
namespace {

// The shapes of the marks built into the stage, in building order.
std::vector<std::string> MarksIn(const char* file, bool marked) {
    ContrastSettings::SetMarked(marked);
    std::string error;
    EXPECT_TRUE(RegisterGameAssets(error)) << error;
    auto stage = StageFile::Load(GameDataFolder() / "stages" / "examples" / file, error);
    EXPECT_TRUE(stage) << error;
    // The builder lambda outlives this function's local stage, so it shares ownership of the
    // description and can be copied freely.
    auto shared = std::make_shared<const StageDescription>(std::move(*stage));
    // Clearing first makes the new scene the sole entry, at index 0, which the load below relies
    // on when this helper runs again.
    SceneManager::ClearRegistry();
    SceneManager::Register("Stage", [shared](Scene& scene) { StageBuilder(*shared).Build(scene); });
    SceneManager::LoadNow(0);
    std::vector<std::string> shapes;
    for (SpriteRenderer* r : Object::FindObjectsOfType<SpriteRenderer>(true))
        if (r->gameObject().name == "Contrast mark") shapes.push_back(r->sprite);
    std::sort(shapes.begin(), shapes.end());
    return shapes;
}

TEST(ContrastMarksTest, WarpPairsAndSwapperColoursGetShapesOnlyWithHighContrastOn) {
    Harness h;
    EXPECT_TRUE(MarksIn("warp.stage", false).empty());
    const auto warps = MarksIn("warp.stage", true);
    // Without this, the count comparisons could pass with zero on both sides.
    ASSERT_FALSE(warps.empty());
    // Every warp block carries one mark per colour its icon can show: ring, cross and square.
    EXPECT_EQ(std::count(warps.begin(), warps.end(), "ring"), std::count(warps.begin(), warps.end(), "tile"));
    EXPECT_EQ(std::count(warps.begin(), warps.end(), "ring"), std::count(warps.begin(), warps.end(), "cross"));
    const auto swappers = MarksIn("swapper.stage", true);
    EXPECT_NE(std::find(swappers.begin(), swappers.end(), "ring"), swappers.end()) << "red swappers";
    EXPECT_NE(std::find(swappers.begin(), swappers.end(), "tile"), swappers.end()) << "blue swappers";
    // Drops the registered lambda, and with it the last stage description.
    SceneManager::ClearRegistry();
}

}  // namespace
}  // namespace pobbin
