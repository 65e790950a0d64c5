// The shipped worlds as a whole: every stage of the catalogue is a proven puzzle, the worlds between
// them teach every piece more than once, and a player who plays each recorded solution in order
// opens every world and reaches the ending.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/SceneList.hpp"
#include "backends/headless/Harness.hpp"
#include "content/GameAssets.hpp"
#include "core/UnitMovement.hpp"
#include "flow/GameManager.hpp"
#include "flow/TutorialManager.hpp"
#include "input/KeyboardInputReader.hpp"
#include "platform/Log.hpp"
#include "platform/Object.hpp"
#include "platform/SceneManager.hpp"
#include "progress/SaveSystem.hpp"
#include "progress/StaticDataManager.hpp"
#include "rules/Rules.hpp"
#include "rules/Solver.hpp"
#include "stages/StageFile.hpp"
#include "stages/StageRules.hpp"
#include "stages/WorldDataScriptableObject.hpp"

using namespace pobbin;
namespace fs = std::filesystem;

namespace {

struct CatalogueStage {
    StagePlace place;
    fs::path file;
    StageDescription stage;
};

std::vector<CatalogueStage> LoadCatalogueStages() {
    std::vector<CatalogueStage> out;
    std::string error;
    EXPECT_TRUE(RegisterGameAssets(error)) << error;
    const WorldDataScriptableObject* catalogue = WorldDataScriptableObject::GetWorldData();
    if (!catalogue) return out;
    for (int w = 0; w < catalogue->worlds.Count(); ++w)
        for (int s = 0; s < catalogue->worlds[w].Levels.Count(); ++s) {
            const fs::path file = GameDataFolder() / "stages" / (catalogue->worlds[w].Levels[s].SceneName + ".stage");
            auto stage = StageFile::Load(file, error);
            EXPECT_TRUE(stage) << error;
            if (stage) out.push_back({{w + 1, s + 1}, file, std::move(*stage)});
        }
    return out;
}

std::string PlaceName(StagePlace p) { return std::to_string(p.world) + "-" + std::to_string(p.stage); }

// What a stage asks of the player, by the pieces it holds.
std::set<std::string> Mechanics(const StageDescription& d) {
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

TEST(CatalogueStagesTest, EveryStageIsAProvenPuzzleWithItsBestAsGold) {
    Log::SetEcho(false);
    const auto stages = LoadCatalogueStages();
    ASSERT_EQ(stages.size(), 60u);
    for (const CatalogueStage& c : stages) {
        SCOPED_TRACE(PlaceName(c.place) + " " + c.file.filename().string());
        const rules::RulesStage rules = BuildStageRules(c.stage, c.place);
        const rules::Solution s = rules::Solver(rules).Solve();
        ASSERT_TRUE(s.solvable);
        EXPECT_TRUE(s.gold) << "Gold is not the proven best";
        EXPECT_EQ(s.steps, c.stage.moves);
        EXPECT_EQ(s.jumps, c.stage.jumps);
        rules::StageState st = rules::StageState::Start(rules);
        for (char m : c.stage.best) st = rules::ApplyMove(rules, st, m).state;
        EXPECT_EQ(st.outcome, rules::StageState::Outcome::Goal);
        EXPECT_EQ(st.medal, rules::Medal::Gold);
        EXPECT_EQ(c.stage.best.size(), static_cast<std::size_t>(c.stage.moves + c.stage.jumps)) << c.stage.best;
        // Walking straight from the start is not a puzzle (the first world's pages of a new block may be).
        if (c.place.world > 1) {
            EXPECT_NE(c.stage.best.find_first_not_of(c.stage.best[0]), std::string::npos) << c.stage.best;
        }
        EXPECT_FALSE(c.stage.name.empty());
    }
}

TEST(CatalogueStagesTest, EveryPieceIsMetInThreeStagesAndNoGridRepeats) {
    const auto stages = LoadCatalogueStages();
    std::map<std::string, int> uses;
    std::map<std::string, std::string> grids;
    for (const CatalogueStage& c : stages) {
        for (const std::string& m : Mechanics(c.stage)) ++uses[m];
        std::string grid;
        for (const auto& row : c.stage.grid) {
            for (const auto& cell : row)
                grid += std::to_string(static_cast<int>(cell.kind)) + ":" + std::to_string(cell.level) + cell.piece + ",";
            grid += "\n";
        }
        auto [it, fresh] = grids.emplace(grid, PlaceName(c.place));
        EXPECT_TRUE(fresh) << PlaceName(c.place) << " has the grid of " << it->second;
    }
    for (const char* m : {"push", "spin", "warp", "crumble", "mover", "barrier", "countdown", "turner", "switch",
                          "swapper", "pickable", "door"})
        EXPECT_GE(uses[m], 3) << m;
}

// A fresh save, every stage in catalogue order played with its recorded solution by keys, through
// the game's own stage scenes: each ends with Gold, every world opens in turn, and the last stage
// brings the best ending.
TEST(CatalogueStagesTest, PlayingEveryBestInOrderOpensEveryWorldAndReachesTheEnding) {
    Log::SetEcho(false);
    Harness h(1.0f / 30.0f);
    SaveSystem::ResetForTests();
    StaticDataManager::ResetForTests();
    const auto stages = LoadCatalogueStages();
    std::string error;
    ASSERT_TRUE(RegisterGameScenes(error)) << error;
    static const std::map<char, const char*> keys = {{'U', "Up"}, {'R', "Right"}, {'D', "Down"}, {'L', "Left"}, {'J', "Jump"}};
    for (const CatalogueStage& c : stages) {
        SCOPED_TRACE(PlaceName(c.place));
        ASSERT_TRUE(StaticDataManager::unlockedWorlds().at(static_cast<std::size_t>(c.place.world - 1)))
            << "the world is still closed";
        ASSERT_TRUE(SaveSystem::GetCurrent(c.place.world, c.place.stage).unlocked);
        SceneManager::LoadNow(SceneManager::GetBuildIndexByName(StageSceneName(PlaceName(c.place))));
        Ref<UnitMovement> hero = Object::FindWithTag("Player")->GetComponent<UnitMovement>();
        auto ready = [&] {
            const GameManager* gm = GameManager::instance.Get();
            if (gm && gm->OnTutorial() && gm->tutorial && gm->tutorial->pagesObject().activeInHierarchy())
                h.input().Tap(KeyCode::Return);
            return hero && gm && gm->IsPlaying() && hero->GetComponent<KeyboardInputReader>()->isActiveAndEnabled() &&
                   hero->playerState == UnitMovement::UnitState::Idle;
        };
        for (char m : c.stage.best) {
            ASSERT_TRUE(h.StepUntil(ready, 20)) << "move " << m;
            h.input().Press(keys.at(m));
            h.Step();
            h.input().Release(keys.at(m));
            h.Step();
        }
        ASSERT_TRUE(h.StepUntil([&] { return SaveSystem::GetCurrent(c.place.world, c.place.stage).rank != Rank::None; }, 10));
        EXPECT_EQ(SaveSystem::GetCurrent(c.place.world, c.place.stage).rank, Rank::Gold);
    }
    for (std::size_t w = 0; w < StaticDataManager::unlockedWorlds().size(); ++w) {
        EXPECT_TRUE(StaticDataManager::unlockedWorlds()[w]) << "world " << w + 1;
        EXPECT_EQ(StaticDataManager::GetWorldRank(static_cast<int>(w + 1)), Rank::Gold) << "world " << w + 1;
    }
    EXPECT_EQ(SaveSystem::GetEndingResult().ending, EndingResult::AllStagesGold);
    EXPECT_TRUE(SaveSystem::progress().allStagesGoldAchieved);
}

// Medals open the worlds: a player who takes only Bronze on every stage still reaches the last one.
TEST(CatalogueStagesTest, BronzeOnEveryStageOpensEveryWorld) {
    Harness h;
    SaveSystem::ResetForTests();
    StaticDataManager::ResetForTests();
    const auto stages = LoadCatalogueStages();
    for (const CatalogueStage& c : stages) {
        SaveSystem::UnlockLevel(c.place.world, c.place.stage);
        SaveSystem::UpdateBest(c.place.world, c.place.stage, Rank::Bronze);
        StaticDataManager::UpdateTotalScore();
        StaticDataManager::UpdateWorldsList();
    }
    ASSERT_EQ(StaticDataManager::unlockedWorlds().size(), 6u);
    for (std::size_t w = 0; w < 6; ++w) EXPECT_TRUE(StaticDataManager::unlockedWorlds()[w]) << "world " << w + 1;
    EXPECT_EQ(SaveSystem::CheckEnding().Ending, EndingResult::AllStagesRanked);
}

}  // namespace
