#pragma once
// The shipped catalogue as the content tests read it: every stage file in catalogue order with its
// place, and the mechanics each one asks of the player.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "content/GameAssets.hpp"
#include "stages/StageFile.hpp"
#include "stages/StageMechanics.hpp"
#include "stages/StageRules.hpp"
#include "stages/WorldDataScriptableObject.hpp"

namespace pobbin::testing {

struct CatalogueStage {
    StagePlace place;
    std::filesystem::path file;
    StageDescription stage;
};

inline std::vector<CatalogueStage> LoadCatalogueStages() {
    std::vector<CatalogueStage> out;
    std::string error;
    EXPECT_TRUE(RegisterGameAssets(error)) << error;
    const WorldDataScriptableObject* catalogue = WorldDataScriptableObject::GetWorldData();
    if (!catalogue) return out;
    for (int w = 0; w < catalogue->worlds.Count(); ++w)
        for (int s = 0; s < catalogue->worlds[w].Levels.Count(); ++s) {
            const std::filesystem::path file = GameDataFolder() / "stages" / (catalogue->worlds[w].Levels[s].SceneName + ".stage");
            auto stage = StageFile::Load(file, error);
            EXPECT_TRUE(stage) << error;
            if (stage) out.push_back({{w + 1, s + 1}, file, std::move(*stage)});
        }
    return out;
}

inline std::string PlaceName(StagePlace p) { return std::to_string(p.world) + "-" + std::to_string(p.stage); }

// What a stage asks of the player, by the pieces it holds: the game's own reading, as a set.
inline std::set<std::string> Mechanics(const StageDescription& d) {
    const std::vector<std::string> used = StageMechanics(d);
    return {used.begin(), used.end()};
}

}  // namespace pobbin::testing
