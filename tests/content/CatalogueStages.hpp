#pragma once
// The shipped catalogue as the content tests read it: every stage file in catalogue order with its
// place, and the mechanics each one asks of the player.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/GameAssets.hpp"
#include "stages/StageFile.hpp"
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

// What a stage asks of the player, by the pieces it holds.
inline std::set<std::string> Mechanics(const StageDescription& d) {
    using Kind = StageDescription::Cell::Kind;
    using Type = StageDescription::Piece::Type;
    static const std::map<Kind, std::string> cells = {{Kind::Push, "push"},     {Kind::Spin, "spin"},
                                                      {Kind::Warp, "warp"},     {Kind::Break, "crumble"},
                                                      {Kind::Swapper, "swapper"}, {Kind::Door, "door"}};
    static const std::map<Type, std::string> pieces = {
        {Type::Mover, "mover"}, {Type::Barrier, "barrier"}, {Type::Turner, "turner"}, {Type::Switch, "switch"}};
    std::set<std::string> found;
    for (const auto& row : d.grid)
        for (const auto& cell : row) {
            if (auto it = cells.find(cell.kind); it != cells.end()) found.insert(it->second);
            if (cell.pickable) found.insert("pickable");
        }
    for (const auto& [letter, piece] : d.pieces) {
        found.insert(pieces.at(piece.type));
        // A piece kept on a beat other than every turn from the first makes the count matter.
        if (piece.type != Type::Switch && !piece.driven && (piece.countdown.startingCount > 0 || piece.countdown.cooldown > 1))
            found.insert("countdown");
    }
    return found;
}

}  // namespace pobbin::testing
