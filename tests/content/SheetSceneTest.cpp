/*
 * Writes a sheet of cells to a file, builds a playable scene from it and plays that scene with key
 * presses under the headless harness. Load registers and loads the scene and keeps its hero, and
 * Step then plays one key per turn. Load has to come first, because Ready and Step both go through
 * hero, which is null until then.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "backends/headless/Harness.hpp"
#include "content/GameAssets.hpp"
#include "content/ParserManager.hpp"
#include "content/SheetScene.hpp"
#include "core/UnitMovement.hpp"
#include "core/UnitResources.hpp"
#include "flow/GameManager.hpp"
#include "input/KeyboardInputReader.hpp"
#include "platform/Object.hpp"
#include "platform/SceneManager.hpp"

using namespace pobbin;
namespace fs = std::filesystem;

namespace {

// The builder's scene plays like any stage: the hero walks the built ground to the goal.
class SheetSceneTest : public ::testing::Test {
protected:
    void Load(const std::string& sheet) {
        std::string error;
        ASSERT_TRUE(RegisterGameAssets(error)) << error;
        const fs::path file = harness.dataFolder() / "sheet.csv";
        std::ofstream(file) << sheet;
        SceneManager::Register(SheetScene::SCENE_NAME, [file](Scene& scene) { SheetScene(file).Build(scene); });
        SceneManager::LoadNow(SceneManager::GetBuildIndexByName(SheetScene::SCENE_NAME));
        hero = Object::FindWithTag("Player")->GetComponent<UnitMovement>();
    }
    // An idle hero is not enough: the key reader has to be enabled and the manager playing before
    // a press can count as a step.
    bool Ready() const {
        const auto* keys = hero->GetComponent<KeyboardInputReader>();
        return hero->playerState == UnitMovement::UnitState::Idle && keys && keys->isActiveAndEnabled() &&
               Object::FindObjectOfType<GameManager>() && Object::FindObjectOfType<GameManager>()->IsPlaying();
    }
    // Holds the key for one frame and releases it for another, so that a repeated key is a new
    // press each time. The wait also ends on a finished level, where Ready may not come true
    // again.
    void Step(const char* binding) {
        ASSERT_TRUE(harness.StepUntil([this] { return Ready() || Object::FindObjectOfType<GameManager>()->levelEnded; }, 20));
        harness.input().Press(binding);
        harness.Step();
        harness.input().Release(binding);
        harness.Step();
    }
    Harness harness;
    UnitMovement* hero = nullptr;
};

TEST_F(SheetSceneTest, TheHeroWalksTheBuiltGroundToTheGoal) {
    // P and F stand in columns 0 and 3 of the first row, so three presses of Left end the level
    // with steps at 3.
    Load("12;2\nP;0;0;F\n0;A;C;0");
    for (int i = 0; i < 3; ++i) Step("Left");
    ASSERT_TRUE(harness.StepUntil([] { return Object::FindObjectOfType<GameManager>()->levelEnded; }, 5));
    EXPECT_EQ(hero->resources->steps, 3);
}

TEST_F(SheetSceneTest, AnUnreadableSheetLeavesTheAuthoredSceneToPlay) {
    Load("no budgets here");
    const ParserManager* builder = Object::FindObjectOfType<ParserManager>();
    ASSERT_TRUE(builder);
    // With no level read, the builder must add nothing under platformsHolder, or built pieces
    // would mix with the authored ones.
    EXPECT_FALSE(builder->level);
    EXPECT_EQ(builder->platformsHolder->transform().childCount(), 0);
    // As authored, the goal is one cell up from the start.
    Step("Up");
    ASSERT_TRUE(harness.StepUntil([] { return Object::FindObjectOfType<GameManager>()->levelEnded; }, 5));
}

}  // namespace
