#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Resources.hpp"
#include "stages/World.hpp"

namespace pobbin {

struct StageIndex {
    int world = 1;
    int level = 1;
    bool operator==(const StageIndex&) const = default;
};

struct SceneLookup {
    bool found = false;
    std::string sceneName;
};

// The world and stage catalogue, and the stage cursor that the whole run shares through it.
// Worlds and stages are numbered from 1. Loaded from the resource store under RESOURCE_NAME.
class WorldDataScriptableObject : public Asset {
public:
    static constexpr const char* RESOURCE_NAME = "World Data";

    std::string Id;
    int currentWorld = 1;  // the cursor lives only in memory
    int currentLevel = 1;
    WorldReordable worlds;

    // The one catalogue of the run: the one set here, else the resource store's; null when neither.
    static WorldDataScriptableObject* GetWorldData();
    static void SetWorldData(std::shared_ptr<WorldDataScriptableObject> catalogue);
    static void ResetForTests();

    // Reads an authored catalogue file; on a fault returns null and says which file and what is wrong.
    static std::shared_ptr<WorldDataScriptableObject> LoadFromFile(const std::filesystem::path& path,
                                                                   std::string& error);
    static std::shared_ptr<WorldDataScriptableObject> FromJsonText(std::string_view text, const std::string& fileName,
                                                                   std::string& error);

    // Does not consult the number of worlds: past the last world it names one that does not exist.
    StageIndex GetNextLevelIndex(int world, int level) const;
    // Moves the cursor there; a blank or missing scene puts the cursor back.
    SceneLookup GoToScene(int world, int level);
    SceneLookup GetNextScene();
    // From a world's first stage this goes to the first stage of the previous world.
    SceneLookup GetPreviousScene();
    // Null when the cursor names no stage (only possible with an empty catalogue).
    const LevelInfo* GetCurrentLevel() const;
    // The name of the cursor world's ground look; empty when there is none.
    std::string GetCurrentPatternData() const;

    // 0 for a world that does not exist.
    int StageCount(int world) const;
    int WorldCount() const { return worlds.Count(); }

private:
    std::string GetScene(int world, int level) const;
};

}  // namespace pobbin
