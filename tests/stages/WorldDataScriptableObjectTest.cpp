/*
 * Checks the catalogue of worlds and stages, and the cursor in it that marks the current stage.
 * The cursor counts worlds and stages from 1 while the lists behind it count from 0, so stage (2,
 * 1) is worlds[1].Levels[0]. Lookups that find a scene move the cursor, and those that don't leave
 * it where it was. The later tests cover the shared catalogue, which is static state and is reset
 * around its test, and the JSON loader with its faults.
 */
#include "stages/WorldDataScriptableObject.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/Log.hpp"

namespace pobbin {
namespace {

// Two worlds with 3 and 2 stages, named "Level<world><stage>".
WorldDataScriptableObject TwoWorlds() {
    WorldDataScriptableObject catalogue;
    // The world count is read before the new world is added, so the first one is numbered 0 + 1 =
    // 1, and its stages are Level101 to Level103.
    for (int count : {3, 2}) {
        World world;
        for (int s = 1; s <= count; ++s)
            world.Levels.Add(LevelInfo{s, "Level" + std::to_string(catalogue.WorldCount() + 1) + "0" + std::to_string(s), false});
        world.style = "look" + std::to_string(catalogue.WorldCount() + 1);
        catalogue.worlds.Add(std::move(world));
    }
    return catalogue;
}

enum class Move { Next, Previous };

// The cursor is set to from, moved once, and expected at after.
struct NavigationCase {
    StageIndex from;
    Move move;
    bool found;
    const char* scene;
    StageIndex after;
};

TEST(WorldDataScriptableObjectTest, NextAndPreviousWalkTheCatalogueAndStayPutPastTheEnd) {
    // The two directions aren't mirror images. Next goes from the last stage of world 1 to the
    // first of world 2, but Previous from there lands on Level101, not on Level103. At the ends
    // they differ too: Next after the last stage finds nothing, while Previous on the first finds
    // that same stage.
    const NavigationCase cases[] = {
        {{1, 2}, Move::Next, true, "Level103", {1, 3}},
        {{1, 3}, Move::Next, true, "Level201", {2, 1}},
        {{2, 2}, Move::Next, false, "", {2, 2}},
        {{2, 1}, Move::Previous, true, "Level101", {1, 1}},  // the first stage of the previous world
        {{1, 1}, Move::Previous, true, "Level101", {1, 1}},
        {{2, 2}, Move::Previous, true, "Level201", {2, 1}},
        {{1, 3}, Move::Previous, true, "Level102", {1, 2}},
    };
    for (const NavigationCase& c : cases) {
        // A new catalogue for each case, because a lookup that succeeds moves the cursor.
        WorldDataScriptableObject catalogue = TwoWorlds();
        catalogue.currentWorld = c.from.world;
        catalogue.currentLevel = c.from.level;
        SceneLookup got = c.move == Move::Next ? catalogue.GetNextScene() : catalogue.GetPreviousScene();
        SCOPED_TRACE(std::to_string(c.from.world) + "," + std::to_string(c.from.level));
        EXPECT_EQ(got.found, c.found);
        EXPECT_EQ(got.sceneName, c.scene);
        EXPECT_EQ((StageIndex{catalogue.currentWorld, catalogue.currentLevel}), c.after);
    }
}

TEST(WorldDataScriptableObjectTest, NextLevelIndexIgnoresTheNumberOfWorlds) {
    // Being const, the catalogue can't have its cursor moved by these calls. They work out an
    // index without asking whether it exists: after the last stage of world 2 comes (3, 1), though
    // there are two worlds, and an unknown world 5 leads to (6, 1). Callers must still look the
    // scene up.
    const WorldDataScriptableObject catalogue = TwoWorlds();
    EXPECT_EQ(catalogue.GetNextLevelIndex(1, 1), (StageIndex{1, 2}));
    EXPECT_EQ(catalogue.GetNextLevelIndex(1, 3), (StageIndex{2, 1}));
    EXPECT_EQ(catalogue.GetNextLevelIndex(2, 2), (StageIndex{3, 1}));
    EXPECT_EQ(catalogue.GetNextLevelIndex(5, 1), (StageIndex{6, 1}));
    EXPECT_EQ(catalogue.currentWorld, 1);
    EXPECT_EQ(catalogue.currentLevel, 1);
}

TEST(WorldDataScriptableObjectTest, GoToSceneLeavesTheCursorAloneWhenThereIsNoScene) {
    WorldDataScriptableObject catalogue = TwoWorlds();
    // A name of nothing but spaces counts as no scene, just like the empty one below.
    catalogue.worlds[1].Levels[0].SceneName = "   ";
    catalogue.worlds[0].Levels[2].SceneName = "";
    // Puts the cursor on a stage other than the starting one, so a reset to (1, 1) would show up
    // as well as a move to the target.
    ASSERT_TRUE(catalogue.GoToScene(1, 2).found);
    // Past the end of a world, a world that doesn't exist, the two blank names, and a stage far
    // out of range.
    const StageIndex missing[] = {{1, 4}, {3, 1}, {2, 1}, {1, 3}, {2, 9}};
    for (const StageIndex& target : missing) {
        SceneLookup got = catalogue.GoToScene(target.world, target.level);
        EXPECT_FALSE(got.found);
        EXPECT_EQ(got.sceneName, "");
        EXPECT_EQ((StageIndex{catalogue.currentWorld, catalogue.currentLevel}), (StageIndex{1, 2}));
    }
    // Next from the stage before a blank one is refused the same way.
    EXPECT_FALSE(catalogue.GetNextScene().found);
    EXPECT_EQ(catalogue.currentLevel, 2);
}

TEST(WorldDataScriptableObjectTest, CurrentLevelAndLookFollowTheCursor) {
    WorldDataScriptableObject catalogue = TwoWorlds();
    catalogue.worlds[1].Levels[1].BypassPattern = true;
    ASSERT_TRUE(catalogue.GoToScene(2, 2).found);
    ASSERT_NE(catalogue.GetCurrentLevel(), nullptr);
    EXPECT_EQ(catalogue.GetCurrentLevel()->SceneName, "Level202");
    EXPECT_TRUE(catalogue.GetCurrentLevel()->BypassPattern);
    // The look is still returned although this stage has BypassPattern set, so the flag has to be
    // checked separately.
    EXPECT_EQ(catalogue.GetCurrentPatternData(), "look2");

    // A cursor with no stage behind it must give null and empty results, not an access out of
    // range.
    WorldDataScriptableObject empty;
    EXPECT_EQ(empty.GetCurrentLevel(), nullptr);
    EXPECT_EQ(empty.GetCurrentPatternData(), "");
    EXPECT_FALSE(empty.GetNextScene().found);
}

TEST(WorldDataScriptableObjectTest, TheSharedCatalogueIsOneObject) {
    // Clears whatever an earlier test in the same process may have left in the shared pointer.
    WorldDataScriptableObject::ResetForTests();
    EXPECT_EQ(WorldDataScriptableObject::GetWorldData(), nullptr);
    WorldDataScriptableObject::SetWorldData(std::make_shared<WorldDataScriptableObject>(TwoWorlds()));
    // The move is made through one call and read through another, which fails if the getter hands
    // out copies.
    WorldDataScriptableObject::GetWorldData()->GoToScene(2, 1);
    EXPECT_EQ(WorldDataScriptableObject::GetWorldData()->currentWorld, 2);
    WorldDataScriptableObject::ResetForTests();
}

TEST(WorldDataScriptableObjectTest, TheGameCatalogueNamesStagesByConvention) {
    std::string error;
    auto catalogue = WorldDataScriptableObject::LoadFromFile(POBBIN_DATA_SOURCE_DIR "/catalogue.json", error);
    ASSERT_NE(catalogue, nullptr) << error;
    ASSERT_GE(catalogue->WorldCount(), 1);
    EXPECT_EQ(catalogue->StageCount(1), 10);
    for (int w = 1; w <= catalogue->WorldCount(); ++w) {
        EXPECT_FALSE(catalogue->worlds[w - 1].style.empty());
        for (int s = 1; s <= catalogue->StageCount(w); ++s) {
            // The longest result is 5 letters, two ints of at most 11 characters and the end mark,
            // 28 bytes in all. The stage number is padded to two digits, so world 1 stage 10 is
            // "Level110".
            char expected[32];
            std::snprintf(expected, sizeof expected, "Level%d%02d", w, s);
            EXPECT_EQ(catalogue->worlds[w - 1].Levels[s - 1].SceneName, expected);
        }
    }
    EXPECT_EQ(catalogue->currentWorld, 1);
    EXPECT_EQ(catalogue->currentLevel, 1);
}

// Gives each test a scratch path of its own process. Cleaning up in TearDown removes the file even
// when an ASSERT leaves the test early.
class CatalogueFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = std::filesystem::temp_directory_path() / ("pobbin-catalogue-" + std::to_string(::getpid()) + ".json");
    }
    void TearDown() override { std::filesystem::remove(path); }
    // Replaces the old content and closes the file before returning, so a load right after it sees
    // the new text.
    void Write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    std::filesystem::path path;
};

TEST_F(CatalogueFileTest, FaultsNameTheFileAndWhatIsWrong) {
    struct Case {
        const char* text;
        const char* fault;
    };
    const Case cases[] = {
        {"{\"worlds\": [", "not valid JSON"},
        {"[]", "catalogue: expected an object"},
        {"{}", "catalogue: \"worlds\" is missing"},
        {"{\"worlds\": []}", "lists no world"},
        {"{\"worlds\": [{\"Levels\": 3}]}", "worlds[0]: \"Levels\" must be a list"},
        {"{\"worlds\": [{\"Levels\": [{}]}]}", "worlds[0].Levels[0]: \"SceneName\" is missing"},
        {"{\"worlds\": [{\"Levels\": [{\"SceneName\": 7}]}]}", "\"SceneName\" must be a string"},
        {"{\"worlds\": [{\"Levels\": [{\"SceneName\": \"a\", \"BypassPattern\": \"yes\"}]}]}",
         "\"BypassPattern\" must be true or false"},
        {"{\"worlds\": [{\"Levels\": [{\"SceneName\": \"a\", \"LevelNumber\": 1.5}]}]}",
         "\"LevelNumber\" must be a whole number"},
        {"{\"worlds\": [{\"Levels\": [{\"SceneName\": \"a\"}, {\"Scenename\": \"b\", \"SceneName\": \"b\"}]}]}",
         "worlds[0].Levels[1]: unknown key \"Scenename\""},
        // A scene name is joined into a path: one that leaves data/stages is refused.
        {"{\"worlds\": [{\"Levels\": [{\"SceneName\": \"/etc/passwd\"}]}]}", "must be a plain name"},
        {"{\"worlds\": [{\"Levels\": [{\"SceneName\": \"../../secret\"}]}]}", "must be a plain name"},
        {"{\"worlds\": [{\"Levels\": [{\"SceneName\": \"..\"}]}]}", "must be a plain name"},
        {"{\"worlds\": [{\"Levels\": [{\"SceneName\": \"a/b\"}]}]}", "must be a plain name"},
        {"{\"worlds\": [{\"Levels\": [{\"SceneName\": \"a\\u001b[2J\"}]}]}", "not \"a\\x1B[2J\""},
    };
    for (const Case& c : cases) {
        Write(c.text);
        std::string error;
        EXPECT_EQ(WorldDataScriptableObject::LoadFromFile(path, error), nullptr) << c.text;
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
    std::string error;
    EXPECT_EQ(WorldDataScriptableObject::LoadFromFile(path.string() + ".absent", error), nullptr);
    EXPECT_NE(error.find(".absent: the file is missing"), std::string::npos) << error;
}

TEST_F(CatalogueFileTest, ABlankSceneNameLoadsWithAWarning) {
    Write("{\"worlds\": [{\"Levels\": [{\"SceneName\": \"Level101\"}, {\"SceneName\": \" \"}]}]}");
    // The log is shared, so an earlier warning could otherwise satisfy the check below.
    Log::Clear();
    std::string error;
    auto catalogue = WorldDataScriptableObject::LoadFromFile(path, error);
    ASSERT_NE(catalogue, nullptr) << error;
    // The warning counts worlds and stages from 1, as the cursor does, unlike the indexes in the
    // loader's faults.
    EXPECT_TRUE(Log::Contains("world 1 stage 2 has no scene name"));
    // A blank name is let through at load time and refused on use, so one unfinished stage doesn't
    // block the rest of the catalogue.
    EXPECT_FALSE(catalogue->GoToScene(1, 2).found);
}

}  // namespace
}  // namespace pobbin
