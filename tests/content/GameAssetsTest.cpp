/*
 * Registers the game's assets from the real data folder and from deliberately broken ones, then
 * checks what can be looked up afterwards. Resources and the world catalogue keep static state, so
 * they are reset on both sides of a test. On success one shared catalogue and the named events are
 * available; on failure the error names the catalogue's path and the reason, and no catalogue is
 * registered.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "backends/headless/Harness.hpp"
#include "content/GameAssets.hpp"
#include "core/GameEvent.hpp"
#include "platform/Resources.hpp"
#include "platform/Storage.hpp"
#include "stages/WorldDataScriptableObject.hpp"

namespace pobbin {
namespace {

class GameAssetsTest : public ::testing::Test {
protected:
    Harness h;  // a fresh data folder to write broken catalogues into
    void SetUp() override {
        Resources::ClearRegistrations();
        WorldDataScriptableObject::ResetForTests();
    }
    void TearDown() override {
        Resources::ClearRegistrations();
        WorldDataScriptableObject::ResetForTests();
    }
    // Writes the text as catalogue.json in one reused folder, so a later case replaces the file of
    // the earlier one. The folder is returned because the error is expected to contain the full
    // path below it.
    std::filesystem::path Folder(const std::string& catalogueText) {
        std::filesystem::path folder = h.dataFolder() / "authored";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(Storage::WriteAtomic(folder / "catalogue.json", catalogueText));
        return folder;
    }
};

TEST_F(GameAssetsTest, TheAuthoredCatalogueAndEventsLoadByName) {
    std::string error;
    ASSERT_TRUE(RegisterGameAssets(error)) << error;
    EXPECT_TRUE(error.empty());
    WorldDataScriptableObject* catalogue = WorldDataScriptableObject::GetWorldData();
    ASSERT_NE(catalogue, nullptr);
    // Compares addresses: both lookups must give the same object, or a cursor moved through one
    // would be stale in the other.
    EXPECT_EQ(catalogue, Resources::Load<WorldDataScriptableObject>("World Data").get());
    EXPECT_GE(catalogue->WorldCount(), 1);
    EXPECT_EQ((StageIndex{catalogue->currentWorld, catalogue->currentLevel}), (StageIndex{1, 1}));
    // The cursor is shared by everyone who asks.
    catalogue->GoToScene(1, 2);
    EXPECT_EQ(WorldDataScriptableObject::GetWorldData()->currentLevel, 2);
    for (const char* name : {"LevelStarted", "LevelFinished", "MenuStateChanged", "RankLowered"}) {
        GameEvent* e = GameEvent::GetEvent(name);
        ASSERT_NE(e, nullptr) << name;
        EXPECT_EQ(e->eventName, name);
    }
}

TEST_F(GameAssetsTest, AMissingOrFaultyCatalogueStopsTheStartAndSaysWhy) {
    const struct {
        const char* text;  // null: no file at all
        const char* fault;
    } cases[] = {
        {nullptr, "missing"},
        {"{\"worlds\": [", "catalogue.json"},
        {"{\"worlds\": []}", "lists no world"},
        {"{\"worlds\": [{\"Levels\": [{\"LevelNumber\": 1}]}]}", "SceneName"},
    };
    // There is no reset between cases. That works because a refused catalogue must leave nothing
    // registered, which the last two checks confirm before the next case begins.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // The "nowhere" folder is never created, so the null case tests a missing file and not an
        // empty one.
        std::filesystem::path folder = c.text ? Folder(c.text) : h.dataFolder() / "nowhere";
        std::string error;
        EXPECT_FALSE(RegisterGameAssets(folder, error));
        EXPECT_NE(error.find((folder / "catalogue.json").string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        EXPECT_FALSE(Resources::HasAsset("World Data"));
        EXPECT_EQ(WorldDataScriptableObject::GetWorldData(), nullptr);
    }
}

}  // namespace
}  // namespace pobbin
