/*
 * Loads the sprite names of the three medals from a JSON file and picks one by rank. All three
 * names are required.
 */
#include "stages/IconSpritesScriptableObject.hpp"

#include "stages/AuthoredJson.hpp"

namespace pobbin {

const std::string* IconSpritesScriptableObject::GetByRank(Rank rank) const {
    switch (rank) {
        case Rank::Bronze: return &bronzeSprite;
        case Rank::Silver: return &silverSprite;
        case Rank::Gold: return &goldSprite;
        case Rank::None: break;
    }
    return nullptr;
}

std::shared_ptr<IconSpritesScriptableObject> IconSpritesScriptableObject::LoadFromFile(
    const std::filesystem::path& path, std::string& error) {
    // Must be empty before reading: the reader keeps only the first fault, and any text left here
    // would fail the load.
    error.clear();
    nlohmann::json doc;
    if (!ReadAuthoredFile(path, doc, error)) return nullptr;
    auto icons = std::make_shared<IconSpritesScriptableObject>();
    AuthoredObject root(doc, "medal icons", error);
    root.String("goldSprite", icons->goldSprite, true);
    root.String("silverSprite", icons->silverSprite, true);
    root.String("bronzeSprite", icons->bronzeSprite, true);
    root.RejectUnknownKeys();
    if (!error.empty()) {
        // The reader's faults name only the entry, so the path is put in front; ReadAuthoredFile
        // has already named it in its own.
        error = path.string() + ": " + error;
        return nullptr;
    }
    return icons;
}

}  // namespace pobbin
