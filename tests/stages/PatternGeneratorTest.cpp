/*
 * Builds small sets of ground blocks and checks how a look colours them in a chequered pattern.
 * The generator picks one of two materials from a block's x and z and passes over blocks that are
 * not plain ground; the handler applies a whole look, ground and sky together. Looks come from a
 * JSON file, and the last test checks that a faulty file gives no looks and an error naming the
 * file and the fault. Materials are told apart by name, because raised ground gets a changed
 * colour.
 */
#include "stages/PatternGenerator.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "backends/headless/Harness.hpp"
#include "platform/BoxCollider.hpp"
#include "platform/SceneObject.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Sky.hpp"
#include "stages/PatternData.hpp"
#include "stages/PatternHandler.hpp"

namespace pobbin {
namespace {

// Stands in for a special piece: any behaviour of the game keeps the block's own look.
class PieceBehaviour : public Component {};

// The look a block is built with; finding this name after SetPattern means the block was left
// alone.
const Material OWN("own", Color::Black());
const Material EVEN("even", Color::FromBytes(10, 20, 30));
const Material ODD("odd", Color::FromBytes(200, 210, 220));

// A ground block as the stage builder makes one: a collider on the block, the mesh on a child.
SceneObject* Block(const char* name, Vector3 centre) {
    SceneObject* o = SceneObject::Create(name);
    o->SetTag("Ground");
    o->transform().SetPosition(centre);
    o->AddComponent<BoxCollider>();
    SceneObject* mesh = SceneObject::Create("Mesh", &o->transform());
    mesh->AddComponent<MeshRenderer>(nullptr, OWN);
    return o;
}

// The reference points into the block's renderer, so it holds only while the block lives and keeps
// its material.
const std::string& LookName(SceneObject* block) { return block->GetComponentInChildren<MeshRenderer>()->material.name; }

TEST(PatternGeneratorTest, CellsAlternateByTheirGridPosition) {
    // Cells are 2 units wide and take the second material when their two indices add up to an odd
    // number: (4, -2) is cell 2, -1, sum 1. Halves round down, so x = 1 is still cell 0 and x = 3
    // is cell 1. The -2 case guards the sign: in C++ -1 % 2 is -1, not 1.
    const struct {
        float x, z;
        bool second;
    } cases[] = {{0, 0, false}, {2, 0, true}, {2, 2, false}, {-2, 0, true}, {1, 0, false}, {4, -2, true}, {3, 0, true}};
    for (const auto& c : cases) EXPECT_EQ(PatternGenerator::UsesSecondMaterial(c.x, c.z), c.second) << c.x << "," << c.z;
}

TEST(PatternGeneratorTest, OnlyPlainEnabledGroundIsRecoloured) {
    Harness h;
    SceneObject *plain = nullptr, *odd = nullptr, *raised = nullptr, *start = nullptr, *piece = nullptr,
               *off = nullptr, *untagged = nullptr;
    PatternGenerator* generator = nullptr;
    h.Build([&] {
        // The first three differ by position and height; each of the others has one reason to be
        // skipped: its name, an added behaviour, a disabled collider or a missing tag.
        plain = Block("a", {0, -1, 0});
        odd = Block("b", {2, -1, 0});
        // Cell 1, 1 gives an even sum. Its y of 1 instead of -1 makes it raised ground, which
        // keeps the material's name but not its exact colour.
        raised = Block("c", {2, 1, 2});
        start = Block("InitialPoint", {0, -1, 2});
        piece = Block("push", {4, -1, 2});
        piece->AddComponent<PieceBehaviour>();
        off = Block("off", {2, -1, 4});
        off->GetComponent<BoxCollider>()->SetEnabled(false);
        untagged = Block("cloud", {6, -1, 0});
        // Replaces the Ground tag that Block has set, leaving the block otherwise like plain
        // ground.
        untagged->SetTag("Untagged");
        generator = SceneObject::Create("Pattern")->AddComponent<PatternGenerator>();
    });
    generator->SetPattern(EVEN, ODD);
    EXPECT_EQ(LookName(plain), "even");
    EXPECT_EQ(LookName(odd), "odd");
    EXPECT_EQ(LookName(raised), "even");
    EXPECT_NE(raised->GetComponentInChildren<MeshRenderer>()->material.color, EVEN.color) << "raised ground reads lighter";
    for (SceneObject* kept : {start, piece, off, untagged}) EXPECT_EQ(LookName(kept), "own") << kept->name;
}

TEST(PatternGeneratorTest, TheHandlerSetsGroundAndSkyFromALook) {
    Harness h;
    SceneObject* block = nullptr;
    PatternHandler* handler = nullptr;
    Sky* sky = nullptr;
    h.Build([&] {
        // At x = 2 the block is in an odd cell, so it must take the second of the two ground
        // colours.
        block = Block("a", {2, -1, 0});
        sky = SceneObject::Create("Camera")->AddComponent<Sky>();
        handler = SceneObject::Create("PatternHandler")->AddComponent<PatternHandler>();
    });
    auto look = std::make_shared<PatternData>();
    look->style = "Test";
    look->groundColors = {EVEN, ODD};
    look->skybox = {Color::FromBytes(1, 2, 3), Color::FromBytes(4, 5, 6), Color::FromBytes(7, 8, 9)};
    // The handler was given neither the block nor the sky, so it has to find both in the scene
    // itself.
    handler->SetPattern(look);
    EXPECT_EQ(LookName(block), "odd");
    EXPECT_EQ(sky->topColor, look->skybox.top);
    EXPECT_EQ(sky->horizonColor, look->skybox.horizon);
    EXPECT_EQ(sky->bottomColor, look->skybox.bottom);
}

TEST(PatternDataTest, TheGameLooksLoadAndFaultsNameTheFile) {
    std::string error;
    auto looks = PatternData::LoadFromFile(POBBIN_DATA_SOURCE_DIR "/patterns.json", error);
    ASSERT_FALSE(looks.empty()) << error;
    EXPECT_EQ(looks.front()->style, "Meadow");
    // The look's name is its style followed by "Pattern".
    EXPECT_EQ(looks.front()->name, "Meadow Pattern");

    // The process id keeps test runs going on at the same time from writing over each other's
    // file.
    const auto path = std::filesystem::temp_directory_path() / ("pobbin-patterns-" + std::to_string(::getpid()) + ".json");
    // The five colours a look needs, all valid, so that a case built with them fails for its own
    // fault and not for a missing colour.
    const std::string look = R"("groundEven": "#000000", "groundOdd": "#000000", "skyTop": "#000000", "skyHorizon": "#000000", "skyBottom": "#000000")";
    const struct {
        std::string text, fault;
    } cases[] = {
        {R"({"patterns": []})", "lists no look"},
        {R"({"patterns": [{"style": "A", "groundEven": "#000000"}]})", "patterns[0]"},
        {R"({"patterns": [{"style": "", )" + look + "}]}", "\"style\" is empty"},
        {R"({"patterns": [{"style": "A", )" + look + R"(}, {"style": "A", )" + look + "}]}", "has a look already"},
        {R"({"patterns": [{"style": "A", "colour": 1, )" + look + "}]}", "colour"},
    };
    // One bad look discards the whole file: in the case with style "A" twice, the first is good,
    // yet the result is empty.
    for (const auto& c : cases) {
        std::ofstream(path) << c.text;
        EXPECT_TRUE(PatternData::LoadFromFile(path, error).empty()) << c.text;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    }
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace pobbin
