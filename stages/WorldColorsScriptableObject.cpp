/*
 * Reads the stage selection's colour palettes from an authored JSON file and hands them out by
 * world index. Loading passes one error string through every reader and stops at the first fault,
 * so a caller gets either a complete list or null with a message.
 */
#include "stages/WorldColorsScriptableObject.hpp"

#include "stages/AuthoredJson.hpp"

namespace pobbin {

// With three palettes, index 4 gives palette 1 and index -1 gives palette 2. The pointer leads
// into the list, so it must not be kept across changes to it.
const WorldColorsScriptableObject::WorldPalette* WorldColorsScriptableObject::GetPalette(int world) const {
    const int count = worldPalletes.Count();
    if (count == 0) return nullptr;
    // A negative index still lands on a palette rather than outside the list.
    const int index = ((world % count) + count) % count;
    return &worldPalletes[index];
}

std::shared_ptr<WorldColorsScriptableObject> WorldColorsScriptableObject::LoadFromFile(
    const std::filesystem::path& path, std::string& error) {
    error.clear();
    nlohmann::json doc;
    // This error is passed on as it stands; the path is put in front only of faults found further
    // down.
    if (!ReadAuthoredFile(path, doc, error)) return nullptr;
    auto colours = std::make_shared<WorldColorsScriptableObject>();
    AuthoredObject root(doc, "world colours", error);
    const nlohmann::json* list = root.Array("worldPalletes");
    root.RejectUnknownKeys();
    for (std::size_t i = 0; list && i < list->size() && error.empty(); ++i) {
        WorldPalette palette;
        AuthoredObject entry((*list)[i], "worldPalletes[" + std::to_string(i) + "]", error);
        entry.String("title", palette.title);
        entry.Colour("bgColor", palette.bgColor, true);
        entry.Colour("buttonColor", palette.buttonColor, true);
        entry.RejectUnknownKeys();
        colours->worldPalletes.Add(std::move(palette));
    }
    if (error.empty() && list && list->empty()) error = "world colours: \"worldPalletes\" lists no palette";
    if (!error.empty()) {
        error = path.string() + ": " + error;
        return nullptr;
    }
    return colours;
}

}  // namespace pobbin
