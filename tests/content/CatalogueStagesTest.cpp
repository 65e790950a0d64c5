// The shipped worlds as a whole: every stage of the catalogue is a proven puzzle, the worlds between
// them teach every piece more than once, and a player who plays each recorded solution in order
// opens every world and reaches the ending.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "app/SceneList.hpp"
#include "backends/headless/Harness.hpp"
#include "content/GameAssets.hpp"
#include "content/GameAwards.hpp"
#include "core/RankingManager.hpp"
#include "core/UnitResources.hpp"
#include "flow/GameManager.hpp"
#include "flow/HUDManager.hpp"
#include "flow/ResultsPanel.hpp"
#include "menus/MenuManager.hpp"
#include "platform/Log.hpp"
#include "platform/Object.hpp"
#include "platform/SceneManager.hpp"
#include "platform/SceneObject.hpp"
#include "platform/ui/Text.hpp"
#include "progress/AwardsList.hpp"
#include "progress/SaveSystem.hpp"
#include "progress/ScriptableAward.hpp"
#include "progress/StaticDataManager.hpp"
#include "rules/Rules.hpp"
#include "rules/Solver.hpp"
#include "stages/StageFile.hpp"
#include "stages/StageRules.hpp"
#include "stages/WorldDataScriptableObject.hpp"
#include "tests/content/CatalogueStages.hpp"
#include "tests/content/StageSceneSupport.hpp"

using namespace pobbin;
namespace fs = std::filesystem;

namespace {

using pobbin::testing::CatalogueStage;
using pobbin::testing::LoadCatalogueStages;
using pobbin::testing::Mechanics;
using pobbin::testing::PlaceName;

TEST(CatalogueStagesTest, EveryStageIsAProvenPuzzleWithItsBestAsGold) {
    Log::SetEcho(false);
    const auto stages = LoadCatalogueStages();
    ASSERT_EQ(stages.size(), 60u);
    std::map<int, std::pair<long, StagePlace>> widest;  // per world: the most states a stage searches, and where
    for (const CatalogueStage& c : stages) {
        SCOPED_TRACE(PlaceName(c.place) + " " + c.file.filename().string());
        const rules::RulesStage rules = BuildStageRules(c.stage, c.place);
        const rules::Solver solver(rules);
        const rules::Solution s = solver.Solve();
        ASSERT_TRUE(s.solvable);
        if (s.states >= widest[c.place.world].first) widest[c.place.world] = {s.states, c.place};
        EXPECT_TRUE(solver.GoldIsTight()) << "Gold is not the proven best";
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
    // Each world from the second on saves its widest puzzle for last.
    for (const auto& [world, most] : widest) {
        if (world > 1) {
            EXPECT_EQ(most.second.stage, 10) << "world " << world << ": " << PlaceName(most.second);
        }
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

// The game as a player opens it: a fresh save, the loading screen, then the menu, which sets up the
// run's awards.
void OpenTheGameOnAFreshSave(Harness& h) {
    Log::SetEcho(false);
    SaveSystem::ResetForTests();
    StaticDataManager::ResetForTests();
    AwardsList::ResetForTests();
    std::string error;
    ASSERT_TRUE(RegisterGameScenes(error)) << error;
    SceneManager::LoadNow(0);
    ASSERT_TRUE(h.StepUntil([] { return Object::FindObjectOfType<MenuManager>() != nullptr; }, 10));
    ASSERT_EQ(AwardsList::awards().size(), GameAwards().size());
}

// The titles of the awards won so far, as the run holds them. The save keeps the same list in the
// same order (its entries read back without their titles), so its flags must match.
std::set<std::string> AwardsWon() {
    std::set<std::string> won;
    std::vector<bool> flags, saved;
    for (const Award& a : AwardsList::awards()) {
        if (a.acquired) won.insert(a.info->title);
        flags.push_back(a.acquired);
    }
    for (const Award& a : SaveSystem::Load().awards) saved.push_back(a.acquired);
    EXPECT_EQ(flags, saved) << "the save does not hold the run's awards";
    return won;
}

std::string Disc(int world) { return "World " + std::to_string(world) + " disc"; }

// Every stage in catalogue order, entered through the game's own stage scene and played by keys with
// its recorded solution; each must be open when its turn comes. wastedSteps(stage) steps are counted
// against the hero before the first key, as if walked in circles. After each stage, afterStage runs.
void PlayEveryBest(Harness& h, const std::vector<CatalogueStage>& stages,
                   const std::function<int(const CatalogueStage&)>& wastedSteps,
                   const std::function<void(const CatalogueStage&)>& afterStage) {
    static const std::map<char, const char*> keys = {{'U', "Up"}, {'R', "Right"}, {'D', "Down"}, {'L', "Left"}, {'J', "Jump"}};
    for (const CatalogueStage& c : stages) {
        SCOPED_TRACE(PlaceName(c.place));
        ASSERT_TRUE(StaticDataManager::unlockedWorlds().at(static_cast<std::size_t>(c.place.world - 1)))
            << "the world is still closed";
        ASSERT_TRUE(SaveSystem::GetCurrent(c.place.world, c.place.stage).unlocked);
        SceneManager::LoadNow(SceneManager::GetBuildIndexByName(StageSceneName(PlaceName(c.place))));
        const Ref<UnitMovement> hero = pobbin::testing::StageHero();
        auto ready = [&] { return pobbin::testing::ReadyForKeys(h, hero); };
        ASSERT_TRUE(h.StepUntil(ready, 20)) << "never ready to play";
        for (int i = wastedSteps(c); i > 0; --i) hero->GetComponent<UnitResources>()->UseStep();
        for (char m : c.stage.best) {
            ASSERT_TRUE(h.StepUntil(ready, 20)) << "move " << m;
            h.input().Press(keys.at(m));
            h.Step();
            h.input().Release(keys.at(m));
            h.Step();
        }
        ASSERT_TRUE(h.StepUntil([&] { return SaveSystem::GetCurrent(c.place.world, c.place.stage).rank != Rank::None; }, 10));
        afterStage(c);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

bool LastOfItsWorld(const CatalogueStage& c) {
    return c.place.stage == WorldDataScriptableObject::GetWorldData()->StageCount(c.place.world);
}

// Each best ends with Gold, every world opens in turn, each world's disc comes with its last stage,
// and the last stage of all brings the best ending with every ending award, none of them sooner.
TEST(CatalogueStagesTest, PlayingEveryBestInOrderOpensEveryWorldAndReachesTheEnding) {
    Harness h(1.0f / 30.0f);
    const auto stages = LoadCatalogueStages();
    ASSERT_NO_FATAL_FAILURE(OpenTheGameOnAFreshSave(h));
    PlayEveryBest(h, stages, [](const CatalogueStage&) { return 0; }, [&](const CatalogueStage& c) {
        EXPECT_EQ(SaveSystem::GetCurrent(c.place.world, c.place.stage).rank, Rank::Gold);
        std::set<std::string> expected;
        for (int w = 1; w < c.place.world || (w == c.place.world && LastOfItsWorld(c)); ++w) expected.insert(Disc(w));
        if (&c == &stages.back()) expected.insert({"Explorer", "Medallist", "Golden hop"});
        EXPECT_EQ(AwardsWon(), expected);
    });
    for (std::size_t w = 0; w < StaticDataManager::unlockedWorlds().size(); ++w) {
        EXPECT_TRUE(StaticDataManager::unlockedWorlds()[w]) << "world " << w + 1;
        EXPECT_EQ(StaticDataManager::GetWorldRank(static_cast<int>(w + 1)), Rank::Gold) << "world " << w + 1;
    }
    EXPECT_EQ(SaveSystem::GetEndingResult().ending, EndingResult::AllStagesGold);
    EXPECT_TRUE(SaveSystem::progress().allStagesGoldAchieved);
    EXPECT_EQ(AwardsWon().size(), AwardsList::awards().size()) << "an award is out of reach";
    // The awards page's progress says the same: every count full.
    for (int w = 1; w <= static_cast<int>(StaticDataManager::unlockedWorlds().size()); ++w)
        EXPECT_TRUE(AwardsList::GoalWorldProgress(w, Rank::Gold).done) << Disc(w);
    for (EndingResult e : {EndingResult::AllStages, EndingResult::AllStagesRanked, EndingResult::AllStagesGold})
        EXPECT_TRUE(AwardsList::GoalAwardProgress(e).done) << EndingResultName(e);
}

// What a results panel says over its first seconds: the notices in the order they took the spot (each
// once, however often it came round), failing when two show at once.
std::vector<std::string> NoticesSaid(Harness& h) {
    const HUDManager* hud = Object::FindObjectOfType<HUDManager>();
    const ResultsPanel* panel = hud ? hud->resultsPanel : nullptr;
    EXPECT_TRUE(panel);
    if (!panel) return {};
    EXPECT_TRUE(h.StepUntil([&] { return panel->gameObject().activeInHierarchy(); }, 5)) << "no results panel";
    std::vector<std::string> said;
    for (float t = 0; t < 3 * panel->noticeSeconds + 1; t += 0.1f) {
        std::vector<std::string> now;
        for (const SceneObject* d : {panel->tryAgainDisplay.Get(), panel->worldCompletedDisplay.Get(), panel->newWorldDisplay.Get()})
            if (d && d->activeInHierarchy()) now.push_back(d->GetComponentInChildren<Text>(true)->text);
        EXPECT_LE(now.size(), 1u) << "two notices share the spot: " << now.front() << " / " << now.back();
        if (now.size() == 1 && std::find(said.begin(), said.end(), now[0]) == said.end()) said.push_back(now[0]);
        h.StepSeconds(0.1f);
    }
    return said;
}

// Each notice is said once, on the results of the stage that caused it: the new world on the stage
// whose medals opened it, the world complete on its last stage, in turns; a stage replayed after
// that says nothing, though both notices still wait for the stage selection page.
TEST(CatalogueStagesTest, EachResultsPanelAnnouncesOnlyWhatItsStageDid) {
    Harness h(1.0f / 30.0f);
    auto stages = LoadCatalogueStages();
    std::erase_if(stages, [](const CatalogueStage& c) { return c.place.world != 1; });
    ASSERT_EQ(stages.size(), 10u);
    stages.push_back(stages.front());  // 1-1 again
    ASSERT_NO_FATAL_FAILURE(OpenTheGameOnAFreshSave(h));
    const std::string open = "A new world is open!", complete = "World complete!";
    int opened = 0;
    bool worldTwoOpen = false;
    std::size_t played = 0;
    PlayEveryBest(h, stages, [](const CatalogueStage&) { return 0; }, [&](const CatalogueStage& c) {
        const bool replay = ++played > 10;
        const bool opensNow = !worldTwoOpen && StaticDataManager::unlockedWorlds().at(1);
        worldTwoOpen = worldTwoOpen || opensNow;
        std::vector<std::string> expected;
        if (!replay && LastOfItsWorld(c)) expected.push_back(complete);
        if (opensNow) expected.push_back(open);
        opened += opensNow;
        EXPECT_EQ(NoticesSaid(h), expected) << (replay ? "replayed " : "") << PlaceName(c.place);
        // After the world's last stage, the way on is the next world (open by then), not only the menu;
        // while the world's completion waits for the menu, the menu is the way on (the replay).
        const ResultsPanel& panel = *Object::FindObjectOfType<HUDManager>()->resultsPanel;
        EXPECT_EQ(panel.nextWorldButton->activeSelf(), LastOfItsWorld(c) && !replay);
        EXPECT_EQ(panel.nextStageButton->activeSelf(), !LastOfItsWorld(c) && !replay);
        EXPECT_EQ(panel.mainMenuButton->activeSelf(), replay);
        // The menu's queue still holds what was announced, for the stage selection page.
        const auto& queue = SaveSystem::progress().uiEvents;
        EXPECT_EQ(std::count(queue.begin(), queue.end(), WorldUIEvent(2, WorldUIEvent::NotificationType::Unlock)), worldTwoOpen ? 1 : 0);
    });
    EXPECT_EQ(opened, 1) << "world 2 never opened in world 1";
}

// Medals open the worlds: a player who takes only Bronze on every stage still reaches the last one
// and the ending for a medal everywhere, with its awards, but no world disc and not the Gold award.
TEST(CatalogueStagesTest, BronzeOnEveryStageOpensEveryWorld) {
    Harness h(1.0f / 30.0f);
    const auto stages = LoadCatalogueStages();
    ASSERT_NO_FATAL_FAILURE(OpenTheGameOnAFreshSave(h));
    auto pastSilver = [](const CatalogueStage& c) {
        const RankingManager* ranking = RankingManager::instance.Get();
        return ranking ? ranking->GetMovesbyRank(Rank::Silver).first - c.stage.moves + 1 : 0;
    };
    PlayEveryBest(h, stages, pastSilver, [&](const CatalogueStage& c) {
        EXPECT_EQ(SaveSystem::GetCurrent(c.place.world, c.place.stage).rank, Rank::Bronze);
        const std::set<std::string> none, medals = {"Explorer", "Medallist"};
        EXPECT_EQ(AwardsWon(), &c == &stages.back() ? medals : none);
    });
    ASSERT_EQ(StaticDataManager::unlockedWorlds().size(), 6u);
    for (std::size_t w = 0; w < 6; ++w) EXPECT_TRUE(StaticDataManager::unlockedWorlds()[w]) << "world " << w + 1;
    EXPECT_EQ(SaveSystem::GetEndingResult().ending, EndingResult::AllStagesRanked);
    EXPECT_TRUE(AwardsList::GoalAwardProgress(EndingResult::AllStagesRanked).done);
    EXPECT_EQ(AwardsList::GoalAwardProgress(EndingResult::AllStagesGold).current, 0);
}

}  // namespace
