#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <unistd.h>

#include "app/PlayStageCommand.hpp"
#include "app/StageRunner.hpp"
#include "content/GameAssets.hpp"
#include "core/UnitMovement.hpp"
#include "input/KeyboardInputReader.hpp"
#include "platform/Object.hpp"
#include "platform/Storage.hpp"
#include "progress/SaveSystem.hpp"
#include "stages/StageFile.hpp"

using namespace pobbin;
namespace fs = std::filesystem;

namespace {

struct Played {
    int status;
    nlohmann::json report;
    std::string errors;
};

Played PlayStage(const fs::path& file, const std::string& moves) {
    std::ostringstream out, err;
    int status = RunPlayStageCommand({file.string(), "--moves", moves, "--json"}, out, err);
    // The report stays null unless the command succeeded, so look at status before reading from
    // it.
    Played p{status, nullptr, err.str()};
    if (status == 0) p.report = nlohmann::json::parse(out.str());
    return p;
}

std::string BestOf(const fs::path& file) {
    std::string error;
    auto stage = StageFile::Load(file, error);
    // A fatal assertion cannot be used in a function that returns a value, so a failed load is
    // recorded here and gives an empty string, on which the caller stops.
    EXPECT_TRUE(stage) << error;
    return stage ? stage->best : "";
}

std::vector<fs::path> StagesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".stage") files.push_back(e.path());
    // Directory order is unspecified; sorting gives the same order on each run.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(PlayStageTest, EveryExampleStageReachesItsGoalWithItsMoves) {
    auto files = StagesIn(GameDataFolder() / "stages" / "examples");
    // Without a minimum, an empty folder would pass the loop without testing anything.
    ASSERT_GE(files.size(), 10u);
    for (const fs::path& f : files) {
        std::string best = BestOf(f);
        ASSERT_FALSE(best.empty()) << f;
        Played p = PlayStage(f, best);
        ASSERT_EQ(p.status, 0) << f << ": " << p.errors;
        EXPECT_EQ(p.report["outcome"], "goal") << f;
        // The goal must come with the very last move: 0 unused means nothing was left over, and 0
        // refused that no step was turned away.
        EXPECT_EQ(p.report["unused"], 0) << f;
        EXPECT_EQ(p.report["refused"], 0) << f;
        EXPECT_EQ(p.report["picked"], p.report["pickables"]) << f;
    }
}

// Runs in one process start afresh: each saves into its own data folder, never a finished run's.
TEST(PlayStageTest, StagesPlayedOneAfterAnotherEachSaveIntoTheirOwnFolder) {
    std::string error;
    ASSERT_TRUE(RegisterGameAssets(error)) << error;
    auto stage = StageFile::Load(GameDataFolder() / "stages" / "Level101.stage", error);
    ASSERT_TRUE(stage) << error;
    auto shared = std::make_shared<const StageDescription>(std::move(*stage));
    std::set<fs::path> folders;
    for (int run = 0; run < 3; ++run) {
        StageRunner runner(shared);
        ASSERT_EQ(runner.Play(shared->best).outcome, "goal");
        // SaveSystem::path() is asked without naming a runner, so it has to follow the run being
        // played now.
        EXPECT_EQ(SaveSystem::path(), runner.dataFolder() / "p.zud") << "run " << run;
        EXPECT_TRUE(SaveSystem::Save()) << "run " << run;
        EXPECT_TRUE(fs::exists(runner.dataFolder() / "p.zud")) << "run " << run;
        folders.insert(runner.dataFolder());
    }
    EXPECT_EQ(folders.size(), 3u);
}

TEST(PlayStageTest, WorldOneIsSolvedWithGoldByItsRecordedSolutions) {
    for (int s = 1; s <= 10; ++s) {
        char name[32];
        // Two digits with a leading zero: stage 3 is Level103, stage 10 is Level110.
        std::snprintf(name, sizeof name, "Level1%02d.stage", s);
        fs::path f = GameDataFolder() / "stages" / name;
        std::string error;
        auto stage = StageFile::Load(f, error);
        ASSERT_TRUE(stage) << error;
        Played p = PlayStage(f, stage->best);
        ASSERT_EQ(p.status, 0) << p.errors;
        EXPECT_EQ(p.report["outcome"], "goal") << name;
        EXPECT_EQ(p.report["rank"], "Gold") << name;
        // The Gold thresholds are the recorded solution, to the move.
        EXPECT_EQ(p.report["steps"], stage->moves) << name;
        EXPECT_EQ(p.report["jumps"], stage->jumps) << name;
        if (s <= 3) {
            EXPECT_EQ(stage->jumps, 0) << "the first three stages teach without jumps";
        }
    }
}

TEST(PlayStageTest, ReportsFallsRefusalsAndUnusedMoves) {
    struct Case {
        const char* stage;
        std::string moves;
        std::string outcome;
        int steps, refused, unused;
        std::vector<int> cell;
        std::string facing;
    };
    const Case cases[] = {
        {"Level101", "", "idle", 0, 0, 0, {0, 3}, "Up"},
        {"Level101", "UUURR", "fell", 2, 0, 3, {0, 2}, "Up"},   // the second U steps into the void
        {"Level101", "RUU", "fell", 1, 0, 2, {0, 3}, "Up"},     // a fall keeps the last cell stood on
        {"Level101", "URRUU DD", "goal", 5, 0, 2, {2, 0}, "Up"},  // the goal ends the stage; spaces are ignored
        {"Level101", "J", "idle", 0, 0, 0, {0, 3}, "Up"},       // no jumps in the first stages
        {"Level102", "URRRR", "idle", 2, 3, 0, {1, 2}, "Right"},  // three steps into the wall, refused each time
        {"Level102", "RRRU", "idle", 4, 0, 0, {3, 2}, "Up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stage) + " " + c.moves);
        Played p = PlayStage(GameDataFolder() / "stages" / (std::string(c.stage) + ".stage"), c.moves);
        ASSERT_EQ(p.status, 0) << p.errors;
        EXPECT_EQ(p.report["outcome"], c.outcome);
        EXPECT_EQ(p.report["steps"], c.steps);
        EXPECT_EQ(p.report["refused"], c.refused);
        EXPECT_EQ(p.report["unused"], c.unused);
        EXPECT_EQ(p.report["cell"], nlohmann::json(c.cell));
        EXPECT_EQ(p.report["facing"], c.facing);
    }
}

TEST(PlayStageTest, BadStageFilesAndBadMovesExitWithTwo) {
    fs::path folder = fs::temp_directory_path() / "pobbin-play-stage-test";
    fs::create_directories(folder);
    ASSERT_TRUE(Storage::WriteAtomic(folder / "broken.stage", "grid\n S^ Q G\nend\n"));
    Played broken = PlayStage(folder / "broken.stage", "U");
    EXPECT_EQ(broken.status, 2);
    EXPECT_NE(broken.errors.find("broken.stage:2: unknown cell code 'Q'"), std::string::npos) << broken.errors;
    Played missing = PlayStage(folder / "none.stage", "U");
    EXPECT_EQ(missing.status, 2);
    Played badMoves = PlayStage(GameDataFolder() / "stages" / "Level101.stage", "UX");
    EXPECT_EQ(badMoves.status, 2);
    EXPECT_NE(badMoves.errors.find("not 'X'"), std::string::npos);
    // Two bad bytes follow the U; the first, \xFF, must be the one named, in escaped form.
    Played brokenMoves = PlayStage(GameDataFolder() / "stages" / "Level101.stage", "U\xFF\x1B[2J");
    EXPECT_EQ(brokenMoves.status, 2);
    EXPECT_NE(brokenMoves.errors.find("not '\\xFF'"), std::string::npos) << brokenMoves.errors;
    fs::remove_all(folder);
}

}  // namespace

TEST(PlayStageTest, AsTheFourthStageAJumpCountsWhereTheFirstIgnoresIt) {
    fs::path file = GameDataFolder() / "stages" / "Level101.stage";
    // The same file and the same J are played as two places, so a different count can come only
    // from --as.
    for (auto [place, jumps] : {std::pair<const char*, int>{"1-1", 0}, {"1-4", 1}}) {
        std::ostringstream out, err;
        ASSERT_EQ(RunPlayStageCommand({file.string(), "--moves", "J", "--as", place, "--json"}, out, err), 0) << err.str();
        EXPECT_EQ(nlohmann::json::parse(out.str())["jumps"], jumps) << place;
    }
    std::ostringstream out, err;
    EXPECT_EQ(RunPlayStageCommand({file.string(), "--moves", "J", "--as", "4"}, out, err), 2);
}

// A push that would carry the hero past an item into a wall stops in front of the wall: items and the
// goal are trigger volumes and never answer the path check.
TEST(PlayStageTest, APushStopsAtAWallBehindAnItem) {
    fs::path file = fs::temp_directory_path() / ("pobbin-push-item-" + std::to_string(::getpid()) + ".stage");
    // The start is at {0, 1}, the push at {1, 1}, the item at {2, 1} and the wall at {3, 1}. R
    // steps onto the push, whose 2 cells would end in the wall, so the hero stops one short, on
    // the item, and picks it up.
    std::ofstream(file) << "moves 2\ngrid\n~ ~ ~ G\nS> P>2 .* #\nend\n";
    Played p = PlayStage(file, "R");
    ASSERT_EQ(p.status, 0) << p.errors;
    EXPECT_EQ(p.report["outcome"], "idle");
    EXPECT_EQ(p.report["cell"], nlohmann::json::array({2, 1}));
    EXPECT_EQ(p.report["picked"], 1);
    fs::remove(file);
}

// A gem floats and bobs over its cell; a jump over the cell must leave it, on every beat of the bob,
// and landing in the cell must take it.
TEST(PlayStageTest, AJumpOverAGemLeavesItOnEveryBeatAndLandingTakesIt) {
    fs::path file = fs::temp_directory_path() / ("pobbin-gem-jump-" + std::to_string(::getpid()) + ".stage");
    ASSERT_TRUE(Storage::WriteAtomic(file, "moves 0\njumps 1\ngrid\n G\n .\n *\n +\n .\n S^\nend\n"));
    // The column runs from the goal in row 0 to the start in row 5, with pickables in rows 2 and
    // 3. A jump from row 4 clears both. Each UD in front returns to the start cell, so the same
    // jump comes two steps later, at another point of the bob. UUU walks through both cells for 2;
    // UUDUU enters row 3 twice and still gets 2, as an item counts once.
    const struct {
        const char* moves;
        int picked;
    } cases[] = {{"UJ", 0}, {"UDUJ", 0}, {"UDUDUJ", 0}, {"UDUDUDUJ", 0}, {"UUU", 2}, {"UUDUU", 2}};
    for (const auto& c : cases) {
        std::ostringstream out, err;
        ASSERT_EQ(RunPlayStageCommand({file.string(), "--moves", c.moves, "--as", "2-1", "--json"}, out, err), 0) << err.str();
        EXPECT_EQ(nlohmann::json::parse(out.str())["picked"], c.picked) << c.moves;
    }
    fs::remove(file);
}

// A turner's arm may swing past the edge of the grid with the hero on it: the report gives the cell
// the hero stands on there, not the last cell it stood on inside the grid.
TEST(PlayStageTest, AHeroCarriedOffTheGridIsReportedWhereItStands) {
    const struct {
        const char* rotation;
        std::vector<int> cell;
        const char* facing;
    } cases[] = {
        {"ccw", {1, -1}, "Up"},   // the arm swings from pointing right to pointing up, above the top row
        {"cw", {1, 1}, "Down"},   // ... or down, below the only row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation);
        fs::path file = fs::temp_directory_path() /
                        ("pobbin-off-grid-" + std::string(c.rotation) + "-" + std::to_string(::getpid()) + ".stage");
        // The second step puts the hero on the arm's far cell; the arm turns at the end of that turn.
        ASSERT_TRUE(Storage::WriteAtomic(file, std::string("moves 3\ngrid\nS> t t ~ G\nend\nturner t rotation=") +
                                                   c.rotation + " pivot=1,0 start=1 every=1 duration=0.3\n"));
        Played p = PlayStage(file, "RR");
        ASSERT_EQ(p.status, 0) << p.errors;
        EXPECT_EQ(p.report["outcome"], "idle");
        EXPECT_EQ(p.report["steps"], 2);
        EXPECT_EQ(p.report["cell"], nlohmann::json(c.cell));
        EXPECT_EQ(p.report["facing"], c.facing);
        fs::remove(file);
    }
}
