/*
 * Reads the authored data from one folder and registers it as named assets for the rest of the
 * game to load. The catalogue comes first because the looks and the skins are registered against
 * it; tutorials and events need only their own names. The first step that fails ends the start-up
 * with false, and whatever was registered before it stays registered. Medal pictures and world
 * colours are separate: they are read on first request and have a fallback, so they cannot stop
 * the start.
 */
#include "content/GameAssets.hpp"

#include <algorithm>
#include <array>
#include <memory>

#include "content/DataFolderSearch.hpp"
#include "content/TutorialPictures.hpp"
#include "core/GameEvent.hpp"
#include "flow/TutorialData.hpp"
#include "platform/Log.hpp"
#include "platform/Resources.hpp"
#include "stages/IconSpritesScriptableObject.hpp"
#include "content/SkinContent.hpp"
#include "stages/PatternData.hpp"
#include "stages/WorldColorsScriptableObject.hpp"
#include "stages/WorldDataScriptableObject.hpp"

namespace pobbin {

namespace {
constexpr const char* CATALOGUE_FILE = DataFolderSearch::MARKER_FILE;
constexpr const char* PATTERNS_FILE = "patterns.json";
constexpr const char* TUTORIALS_FILE = "tutorials.json";
constexpr std::array<const char*, 4> EVENT_ASSETS = {"LevelStarted", "LevelFinished", "MenuStateChanged",
                                                     "RankLowered"};

// Every world's look, checked against the catalogue: a world whose style has no look would play in
// whatever colours the last stage left, so the start stops with the file to mend instead.
bool RegisterPatterns(const std::filesystem::path& file, const WorldDataScriptableObject& catalogue,
                      std::string& error) {
    auto looks = PatternData::LoadFromFile(file, error);
    // A file that yields no looks counts as a failure, with the loader's own message left in
    // error.
    if (looks.empty()) return false;
    // The index counts from 0 but the message counts from 1, so a fault at index 0 is reported as
    // world 1.
    for (int w = 0; w < catalogue.worlds.Count(); ++w) {
        const std::string& style = catalogue.worlds[w].style;
        bool found = std::any_of(looks.begin(), looks.end(), [&](const auto& l) { return l->style == style; });
        if (!found) {
            error = file.string() + ": no look for the style \"" + style + "\" of world " + std::to_string(w + 1);
            return false;
        }
    }
    // Registration waits until every world has passed, so a missing style registers no looks at
    // all. The capture keeps each look alive, and every load hands out that same object, unlike
    // the catalogue, which is copied. A change made through a loaded look would therefore be seen
    // by later loads.
    for (const auto& look : looks) Resources::RegisterAsset(look->name, [look] { return std::const_pointer_cast<PatternData>(look); });
    return true;
}

bool RegisterTutorials(const std::filesystem::path& file, std::string& error) {
    // Success is judged by error and not by the list, so a file with no tutorials passes if the
    // loader reports nothing. This makes an empty error on entry a precondition.
    auto tutorials = TutorialData::LoadFromFile(file, TutorialPictures::Names(), error);
    if (!error.empty()) return false;
    for (const auto& t : tutorials) Resources::RegisterAsset(t->name, [t] { return std::const_pointer_cast<TutorialData>(t); });
    return true;
}

}  // namespace

// The reason for a failed search is dropped here; callers see only the empty path.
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
    if (!RegisterPatterns(dataFolder / PATTERNS_FILE, *authored, error)) return false;
    if (!RegisterTutorials(dataFolder / TUTORIALS_FILE, error)) return false;
    if (!SkinContent::Register(dataFolder / SkinContent::FILE_NAME, *authored, error)) return false;
    // The events are declared last, once every data file has been accepted.
    for (const char* name : EVENT_ASSETS) GameEvent::Declare(name);
    return true;
}

std::shared_ptr<const IconSpritesScriptableObject> MedalIcons() {
    // The static is filled on the first call and keeps its result for the run, the built-in names
    // included, so mending the file takes effect only after a restart. Without a data folder the
    // path is the bare file name, relative to the working directory.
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

std::shared_ptr<const WorldColorsScriptableObject> WorldColors() {
    // A failed read is kept as well: null is returned on every later call without reading or
    // logging again, so callers must test for it.
    static std::shared_ptr<const WorldColorsScriptableObject> colours = [] {
        std::string error;
        std::shared_ptr<const WorldColorsScriptableObject> read =
            WorldColorsScriptableObject::LoadFromFile(GameDataFolder() / "world-colors.json", error);
        if (!read) Log::Error("content", error + "; the worlds show in plain colours");
        return read;
    }();
    return colours;
}

}  // namespace pobbin
