#include "content/GameAssets.hpp"

#include <unistd.h>

#include <array>
#include <memory>
#include <system_error>

#include "flow/GameEvent.hpp"
#include "platform/Log.hpp"
#include "platform/Resources.hpp"
#include "stages/IconSpritesScriptableObject.hpp"
#include "stages/WorldDataScriptableObject.hpp"

namespace pobbin {

namespace {
constexpr const char* CATALOGUE_FILE = "catalogue.json";
constexpr std::array<const char*, 4> EVENT_ASSETS = {"LevelStarted", "LevelFinished", "MenuStateChanged",
                                                     "RankLowered"};

std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}
}  // namespace

std::filesystem::path GameDataFolder() {
    std::filesystem::path beside = ExecutableFolder() / "data";
    std::error_code ec;
    if (!beside.empty() && std::filesystem::is_regular_file(beside / CATALOGUE_FILE, ec)) return beside;
    return POBBIN_DATA_SOURCE_DIR;
}

bool RegisterGameAssets(std::string& error) { return RegisterGameAssets(GameDataFolder(), error); }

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

std::shared_ptr<const IconSpritesScriptableObject> MedalIcons() {
    static std::shared_ptr<const IconSpritesScriptableObject> icons = [] {
        std::string error;
        std::shared_ptr<const IconSpritesScriptableObject> read =
            IconSpritesScriptableObject::LoadFromFile(GameDataFolder() / "medal-icons.json", error);
        if (read) return read;
        Log::Error("content", error + "; the medals use their built-in pictures");
        return std::make_shared<const IconSpritesScriptableObject>(
            IconSpritesScriptableObject{"MedalGold", "MedalSilver", "MedalBronze"});
    }();
    return icons;
}

}  // namespace pobbin
