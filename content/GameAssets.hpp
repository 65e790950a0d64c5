#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace pobbin {

// The folder of authored data (see DataFolderSearch); empty when there is none.
std::filesystem::path GameDataFolder();

// Makes the authored assets loadable by name: "World Data" from catalogue.json and the game's event
// assets. Call once at start-up. Without a data folder, or with a missing or faulty catalogue,
// nothing is registered; the return is false, error names the file and the fault, and the game
// must not start on it.
bool RegisterGameAssets(std::string& error);
bool RegisterGameAssets(const std::filesystem::path& dataFolder, std::string& error);

struct IconSpritesScriptableObject;
// The medal pictures' names from medal-icons.json, read once. A missing or broken file logs its
// fault and yields the built-in names, so the medals still show.
std::shared_ptr<const IconSpritesScriptableObject> MedalIcons();

struct WorldColorsScriptableObject;
// The worlds' colours from world-colors.json, read once. A missing or broken file logs its fault
// and yields null, so the worlds show in the page's plain colours.
std::shared_ptr<const WorldColorsScriptableObject> WorldColors();

}  // namespace pobbin
