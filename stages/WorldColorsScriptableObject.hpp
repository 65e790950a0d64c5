#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Color.hpp"
#include "stages/Reordable.hpp"

namespace pobbin {

// The colours of each world's page in the stage selection.
struct WorldColorsScriptableObject {
    struct WorldPalette {
        std::string title;
        Color bgColor;
        Color buttonColor;
    };

    Reordable<WorldPalette> worldPalletes;

    // Takes the zero-based world index; with more worlds than palettes the palettes repeat in order.
    // Null when there are no palettes.
    const WorldPalette* GetPalette(int world) const;

    static std::shared_ptr<WorldColorsScriptableObject> LoadFromFile(const std::filesystem::path& path,
                                                                     std::string& error);
};

using WorldColorsReordable = Reordable<WorldColorsScriptableObject::WorldPalette>;

}  // namespace pobbin
