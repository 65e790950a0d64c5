/*
 * Loads the catalogue of worlds and stages from JSON and moves the run's stage cursor through it.
 * Loading checks the whole text and yields either a complete catalogue or null with the first
 * fault; a stage without a scene name is merely warned about. Next and previous moves work out a
 * target and pass it to GoToScene, which keeps the new cursor only if that stage has a scene name.
 * Callers count worlds and stages from 1 and the lists from 0, so each lookup subtracts one after
 * its range check.
 */
#include "stages/WorldDataScriptableObject.hpp"

#include <algorithm>
#include <cctype>

#include "platform/Log.hpp"
#include "platform/Storage.hpp"
#include "platform/Excerpt.hpp"
#include "stages/AuthoredJson.hpp"

namespace pobbin {

namespace {
// Holds only a catalogue handed in through SetWorldData; one loaded from the resource store never
// lands here.
std::shared_ptr<WorldDataScriptableObject>& Shared() {
    static std::shared_ptr<WorldDataScriptableObject> catalogue;
    return catalogue;
}

// An empty text counts as blank too.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// A scene name is also the name of the stage's file in data/stages, so it is a plain name: no folder,
// no way up or out of the folder, nothing a terminal would obey.
bool IsPlainName(const std::string& name) {
    if (name.empty() || name.size() > 64 || name[0] == '.' || name[0] == ' ') return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == ' ';
    });
}

void ReadLevel(const nlohmann::json& value, const std::string& place, std::string& error, LevelInfo& level) {
    AuthoredObject obj(value, place, error);
    obj.Int("LevelNumber", level.LevelNumber);
    obj.String("SceneName", level.SceneName, true);
    // A blank name is let through here, so an unfinished stage does not make the whole catalogue
    // unreadable; GoToScene refuses to enter it.
    if (obj.ok() && !IsBlank(level.SceneName) && !IsPlainName(level.SceneName))
        obj.Fail("\"SceneName\" must be a plain name (letters, digits, - _ . and spaces), not \"" +
                 Excerpt(level.SceneName) + "\"");
    obj.Bool("BypassPattern", level.BypassPattern);
    obj.RejectUnknownKeys();
}

void ReadWorld(const nlohmann::json& value, const std::string& place, std::string& error, World& world) {
    AuthoredObject obj(value, place, error);
    obj.String("Id", world.Id);
    obj.String("style", world.style);
    const nlohmann::json* levels = obj.Array("Levels");
    obj.RejectUnknownKeys();
    if (!levels) return;
    for (std::size_t s = 0; s < levels->size() && error.empty(); ++s) {
        LevelInfo level;
        // The place in a message counts from 0, so the third stage of the second world is
        // worlds[1].Levels[2], while the scene name warning calls it world 2 stage 3.
        ReadLevel((*levels)[s], place + ".Levels[" + std::to_string(s) + "]", error, level);
        world.Levels.Add(std::move(level));
    }
}
}  // namespace

// The caller borrows the pointer. Replacing or resetting the set catalogue can destroy the object
// behind it, so fetch it again after such a call.
WorldDataScriptableObject* WorldDataScriptableObject::GetWorldData() {
    if (Shared()) return Shared().get();
    if (!Resources::HasAsset(RESOURCE_NAME)) return nullptr;
    // The store keeps what it loaded for the rest of the run, and with it the cursor.
    return Resources::Load<WorldDataScriptableObject>(RESOURCE_NAME).get();
}

// Passing null makes GetWorldData fall back to the resource store.
void WorldDataScriptableObject::SetWorldData(std::shared_ptr<WorldDataScriptableObject> catalogue) {
    Shared() = std::move(catalogue);
}

void WorldDataScriptableObject::ResetForTests() { Shared().reset(); }

std::shared_ptr<WorldDataScriptableObject> WorldDataScriptableObject::FromJsonText(std::string_view text,
                                                                                   const std::string& fileName,
                                                                                   std::string& error) {
    error.clear();
    nlohmann::json doc;
    if (!ParseAuthoredText(text, fileName, doc, error)) return nullptr;
    auto catalogue = std::make_shared<WorldDataScriptableObject>();
    AuthoredObject root(doc, "catalogue", error);
    root.String("Id", catalogue->Id);
    const nlohmann::json* worlds = root.Array("worlds");
    root.RejectUnknownKeys();
    if (worlds && worlds->empty() && error.empty()) error = "catalogue: \"worlds\" lists no world";
    // The first fault ends the loop, and the half-filled catalogue is dropped below.
    for (std::size_t w = 0; worlds && w < worlds->size() && error.empty(); ++w) {
        World world;
        ReadWorld((*worlds)[w], "worlds[" + std::to_string(w) + "]", error, world);
        catalogue->worlds.Add(std::move(world));
    }
    if (!error.empty()) {
        error = fileName + ": " + error;
        return nullptr;
    }
    for (int w = 1; w <= catalogue->WorldCount(); ++w) {
        for (int s = 1; s <= catalogue->StageCount(w); ++s) {
            if (IsBlank(catalogue->worlds[w - 1].Levels[s - 1].SceneName))
                Log::Warning("catalogue", fileName + ": world " + std::to_string(w) + " stage " + std::to_string(s) +
                                              " has no scene name; it cannot be entered");
        }
    }
    return catalogue;
}

std::shared_ptr<WorldDataScriptableObject> WorldDataScriptableObject::LoadFromFile(const std::filesystem::path& path,
                                                                                   std::string& error) {
    error.clear();
    Storage::FileRead read = Storage::Read(path, AUTHORED_FILE_MAX_BYTES);
    if (!read.bytes) {
        error = path.string() + ": " + read.reason;
        return nullptr;
    }
    // The path serves as the file name, so faults in the text name the same file as a failed read.
    return FromJsonText(*read.bytes, path.string(), error);
}

// The lookups rely on the 0 for an unknown world: no level from 1 up can pass their range check,
// so the list is never indexed outside its bounds.
int WorldDataScriptableObject::StageCount(int world) const {
    if (world < 1 || world > worlds.Count()) return 0;
    return worlds[world - 1].Levels.Count();
}

// In a world of five stages, stage 4 leads to stage 5 and stage 5 to stage 1 of the next world.
StageIndex WorldDataScriptableObject::GetNextLevelIndex(int world, int level) const {
    if (level + 1 > StageCount(world)) return {world + 1, 1};
    return {world, level + 1};
}

std::string WorldDataScriptableObject::GetScene(int world, int level) const {
    if (world < 1 || level < 1 || level > StageCount(world)) return "";
    return worlds[world - 1].Levels[level - 1].SceneName;
}

// The cursor is moved before the name is looked up, so the old position is saved first and
// restored on failure. After the last stage of the last world, GetNextScene therefore finds
// nothing and the cursor stays put.
SceneLookup WorldDataScriptableObject::GoToScene(int world, int level) {
    const StageIndex before{currentWorld, currentLevel};
    currentWorld = world;
    currentLevel = level;
    std::string name = GetScene(world, level);
    if (IsBlank(name)) {
        currentWorld = before.world;
        currentLevel = before.level;
        return {false, ""};
    }
    return {true, std::move(name)};
}

SceneLookup WorldDataScriptableObject::GetNextScene() {
    const StageIndex next = GetNextLevelIndex(currentWorld, currentLevel);
    return GoToScene(next.world, next.level);
}

SceneLookup WorldDataScriptableObject::GetPreviousScene() {
    if (currentLevel > 1) return GoToScene(currentWorld, currentLevel - 1);
    // From world 3 stage 1 this goes to world 2 stage 1; in world 1 the lower bound keeps it at
    // stage 1 of world 1.
    return GoToScene(std::max(currentWorld - 1, 1), 1);
}

const LevelInfo* WorldDataScriptableObject::GetCurrentLevel() const {
    if (currentLevel < 1 || currentLevel > StageCount(currentWorld)) return nullptr;
    return &worlds[currentWorld - 1].Levels[currentLevel - 1];
}

// Depends on the cursor's world alone, so a world without stages still gives its look.
std::string WorldDataScriptableObject::GetCurrentPatternData() const {
    if (currentWorld < 1 || currentWorld > worlds.Count()) return "";
    return worlds[currentWorld - 1].style;
}

}  // namespace pobbin
