#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/Log.hpp"
#include "platform/Storage.hpp"
#include "progress/Award.hpp"
#include "progress/SaveSystem.hpp"
#include "progress/StaticDataManager.hpp"
#include "progress/WorldUIEvent.hpp"
#include "stages/WorldDataScriptableObject.hpp"

namespace pobbin::testing {

// A file's bytes, or "" when there is none.
inline std::string FileBytes(const std::filesystem::path& path) { return Storage::ReadAll(path).value_or(""); }

// A catalogue whose world w has stageCounts[w-1] stages named "Level<w><ss>".
inline std::shared_ptr<WorldDataScriptableObject> MakeCatalogue(std::initializer_list<int> stageCounts) {
    auto catalogue = std::make_shared<WorldDataScriptableObject>();
    int w = 0;
    for (int count : stageCounts) {
        ++w;
        World world;
        for (int s = 1; s <= count; ++s) {
            char name[32];
            std::snprintf(name, sizeof name, "Level%d%02d", w, s);
            world.Levels.Add(LevelInfo{s, name, false});
        }
        catalogue->worlds.Add(std::move(world));
    }
    return catalogue;
}

// Every test starts in an empty data folder of its own, with no process-wide progress state.
class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "pobbin-progress-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        Storage::SetDataFolder(folder);
        ResetAll();
        UseCatalogue({3, 3});
    }
    void TearDown() override {
        ResetAll();
        WorldDataScriptableObject::ResetForTests();
        Storage::ResetDataFolder();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    static void ResetAll() {
        SaveSystem::ResetForTests();
        StaticDataManager::ResetForTests();
        Award::ResetReferenceIdsForTests();
        Log::Clear();
    }
    void UseCatalogue(std::initializer_list<int> stageCounts) {
        WorldDataScriptableObject::SetWorldData(MakeCatalogue(stageCounts));
    }
    // The menu notifications queued so far: the progress record's own list.
    static const std::vector<WorldUIEvent>& Queued() { return SaveSystem::progress().uiEvents; }
    std::filesystem::path SavePath() const { return folder / "p.zud"; }
    // Starts a new run: the next use of the save system reads the file again.
    static void Restart() {
        SaveSystem::ResetForTests();
        StaticDataManager::ResetForTests();
    }

    std::filesystem::path folder;
};

}  // namespace pobbin::testing
