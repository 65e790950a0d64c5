#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Color.hpp"
#include "platform/Resources.hpp"
#include "platform/render/Material.hpp"

namespace pobbin {

// One world's look: the two ground colours of its checkerboard and its sky. Each world of the
// catalogue names its look by style ("Meadow", "Dusk", ...); the looks are authored in
// data/patterns.json and reach the stage through the resource store.
struct PatternData : Asset {
    struct SkyColors {
        Color top;
        Color horizon;
        Color bottom;
    };

    std::string style;
    std::vector<Material> groundColors;  // the first two are used: even cells, odd cells
    SkyColors skybox;

    // The resource-store name of a style's look.
    static std::string ResourceName(const std::string& style) { return style + " Pattern"; }

    // Every look of the file, in file order; empty with the fault (naming the file) in error.
    static std::vector<std::shared_ptr<const PatternData>> LoadFromFile(const std::filesystem::path& path,
                                                                        std::string& error);
};

}  // namespace pobbin
