#include "content/GameAssets.hpp"

#include <array>
#include <memory>

#include "content/DataFolderSearch.hpp"
#include "flow/GameEvent.hpp"
#include "platform/Log.hpp"
#include "platform/Resources.hpp"
#include "stages/WorldDataScriptableObject.hpp"

namespace pobbin {

namespace {
constexpr const char* CATALOGUE_FILE = DataFolderSearch::MARKER_FILE;
constexpr std::array<const char*, 4> EVENT_ASSETS = {"LevelStarted", "LevelFinished", "MenuStateChanged",
                                                     "RankLowered"};
}  // namespace

std::filesystem::path GameDataFolder() {
    std::string ignored;
    return DataFolderSearch::ForThisProcess().Find(ignored);
}

bool RegisterGameAssets(std::string& error) {
    std::filesystem::path folder = DataFolderSearch::ForThisProcess().Find(error);
    if (folder.empty()) return false;
    Log::Info("data", "reading the game's data from " + folder.string());
    return RegisterGameAssets(folder, error);
}

bool RegisterGameAssets(const std::filesystem::path& dataFolder, std::string& error) {
    // Read now rather than on first use, so a broken file stops the start instead of a stage.
    std::shared_ptr<const WorldDataScriptableObject> authored =
        WorldDataScriptableObject::LoadFromFile(dataFolder / CATALOGUE_FILE, error);
    if (!authored) return false;
    // Each load after an unload starts from the authored content, with the cursor at stage 1 of world 1.
    Resources::RegisterAsset(WorldDataScriptableObject::RESOURCE_NAME,
                             [authored] { return std::make_shared<WorldDataScriptableObject>(*authored); });
    for (const char* name : EVENT_ASSETS) GameEvent::Declare(name);
    return true;
}

}  // namespace pobbin
