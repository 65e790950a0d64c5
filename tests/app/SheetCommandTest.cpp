/*
 * Feeds small semicolon-separated sheets to the sheet command and checks the stage it builds,
 * through its JSON report or through a stage file that is loaded and played. A sheet's first line
 * holds the step and jump budgets, and the rows after it hold one code per cell. The tests pin
 * down positions, material order, turning, encodings, limits, warnings and the exact error texts.
 * Files live in a scratch data folder; the log and the scene list are shared by the process.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/PlayStageCommand.hpp"
#include "app/SceneList.hpp"
#include "app/ScratchDataFolder.hpp"
#include "app/SheetCommand.hpp"
#include "content/GameAssets.hpp"
#include "content/SheetScene.hpp"
#include "platform/Log.hpp"
#include "platform/SceneManager.hpp"
#include "platform/Storage.hpp"
#include "stages/StageFile.hpp"

using namespace pobbin;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// The report stays null unless the command succeeded and printed a JSON object, so errors and
// plain messages are checked through the two strings.
struct Built {
    int status;
    json report;
    std::string out, errors;
};

class SheetCommandTest : public ::testing::Test {
protected:
    // Binary mode keeps carriage returns, zero bytes and byte order marks as given. A name with a
    // subfolder needs that folder to exist already, as the stream does not create it.
    fs::path Write(const std::string& bytes, const std::string& name = "fase.csv") {
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return folder / name;
    }
    static Built Run(std::vector<std::string> args) {
        std::ostringstream out, err;
        // Braces evaluate their initialisers from left to right, so the command has filled both
        // streams before they are read. A parenthesised call would not promise that order.
        Built b{RunSheetCommand(args, out, err), nullptr, out.str(), err.str()};
        if (b.status == 0 && !b.out.empty() && b.out.front() == '{') b.report = json::parse(b.out);
        return b;
    }
    // Reuses the same file name, so each call replaces the sheet of the one before.
    Built Json(const std::string& sheet) {
        Built b = Run({Write(sheet).string(), "--json"});
        EXPECT_EQ(b.status, 0) << b.errors;
        return b;
    }
    static std::vector<std::string> Kinds(const json& report) {
        std::vector<std::string> kinds;
        for (const json& b : report["blocks"]) kinds.push_back(b["kind"]);
        return kinds;
    }
    // Blocks without the field are skipped, so the values keep the order of the blocks but not
    // their indices.
    static std::vector<json> Field(const json& report, const char* name) {
        std::vector<json> values;
        for (const json& b : report["blocks"])
            if (b.contains(name)) values.push_back(b[name]);
        return values;
    }
    // Must stay declared before the path below, which is initialised from it.
    ScratchDataFolder scratch;
    const fs::path folder = scratch.folder();
};

TEST_F(SheetCommandTest, TheThreeLineExampleBuildsItsStage) {
    // Each cell here moves a cycle of three materials on, whether it lays ground or not. P uses up
    // 0, the next two cells get 1 and 2, F uses up 0, then the second row gives 1 and 2, C uses up
    // 0, and the last cell gets 1.
    json r = Json("12;2\nP;0;0;F\n0;A;C;0").report;
    EXPECT_EQ(r["moves"], 12);
    EXPECT_EQ(r["jumps"], 2);
    // Columns run towards -x from 12, rows towards +z from 24, two units a cell.
    EXPECT_EQ(r["start"], json::parse(R"({"position":[12,0,24],"facing":"Up"})"));
    // F is in column 3, so x is 12 - 3 * 2 = 6.
    EXPECT_EQ(r["goal"], json::parse(R"({"position":[6,0,24]})"));
    const json blocks = json::parse(R"([
        {"kind":"ground","position":[10,0,24],"material":1},
        {"kind":"ground","position":[8,0,24],"material":2},
        {"kind":"ground","position":[12,0,26],"material":1},
        {"kind":"ground","position":[10,0,26],"material":2},
        {"kind":"push","position":[8,0,26],"direction":"Up"},
        {"kind":"ground","position":[6,0,26],"material":1}])");
    EXPECT_EQ(r["blocks"], blocks);
    ASSERT_EQ(r["pickables"].size(), 1u);
    EXPECT_EQ(r["pickables"][0][0], 10);
    EXPECT_EQ(r["pickables"][0][2], 26);
    EXPECT_EQ(r["teleports"], 0);
    // The log first lists the rows, with commas between the fields, and then the cells in the
    // order they are built.
    EXPECT_EQ(r["log"], json::parse(R"(["P,0,0,F","0,A,C,0","Cell: P","Cell: 0","Cell: 0","Cell: F",
                                        "Cell: 0","Cell: A","Cell: C","Cell: 0"])"));
}

TEST_F(SheetCommandTest, EveryResolvedCellMovesTheMaterialCycleOn) {
    EXPECT_EQ(Field(Json("1;1\n0;0;0").report, "material"), (std::vector<json>{0, 1, 2}));
    EXPECT_EQ(Field(Json("1;1\n0;P;0").report, "material"), (std::vector<json>{0, 2}));
    // The unknown 'gh' leaves the cycle alone while T moves it on: ground takes 0, T uses up 1,
    // and the last two cells get 2 and 0.
    EXPECT_EQ(Field(Json("1;1\n0;gh;T;0;0").report, "material"), (std::vector<json>{0, 2, 0}));
}

// PD alone turns the hero by 90 degrees to Right and PB by 180 to Down. The turns add up, which is
// why the last case ends at 270, Left.
TEST_F(SheetCommandTest, StartCellsTurnTheHeroFromItsFacing) {
    struct Case {
        const char* sheet;
        const char* facing;
        std::vector<int> position;
    } cases[] = {
        {"1;1\nP", "Up", {12, 0, 24}},
        {"1;1\nPB", "Down", {12, 0, 24}},
        {"1;1\nPC", "Up", {12, 0, 24}},
        {"1;1\n0;PE", "Left", {10, 0, 24}},
        {"1;1\n0\nPD", "Right", {12, 0, 26}},
        // A second start moves the start again and turns the hero again: 180 then 90 more.
        {"1;1\nPB;0;PD", "Left", {8, 0, 24}},
    };
    for (const Case& c : cases) {
        json start = Json(c.sheet).report["start"];
        EXPECT_EQ(start["facing"], c.facing) << c.sheet;
        EXPECT_EQ(start["position"], json(c.position)) << c.sheet;
    }
}

TEST_F(SheetCommandTest, EachCodeBuildsItsPieceAndOthersAreIgnored) {
    // Codes are matched exactly: lower case and stray spaces make them unknown, so "0 " and " 0"
    // lay no ground. All eight cells of the second row and T7 and T0 in the third are unknown, ten
    // in all.
    json r = Json("1;1\nC;B;E;D;GH;GAH\ngh;p;f;a;0 ; 0;G;PP\nT;T1;T6;T7;T0").report;
    EXPECT_EQ(Kinds(r), (std::vector<std::string>{"push", "push", "push", "push", "spin", "spin"}));
    EXPECT_EQ(Field(r, "direction"), (std::vector<json>{"Up", "Down", "Left", "Right"}));
    EXPECT_EQ(Field(r, "rotation"), (std::vector<json>{"Clockwise", "CounterClockwise"}));
    EXPECT_EQ(r["teleports"], 3);
    // No F cell was read, so the report has no goal.
    EXPECT_TRUE(r["goal"].is_null());
    EXPECT_EQ(r["start"]["position"], json({12, 0, 24}));  // as authored
    // The codes it does not know are told once, after the last cell it built.
    EXPECT_EQ(r["log"][r["log"].size() - 2], "Cell: T6");
    EXPECT_EQ(r["log"].back(), "10 cell(s) of the sheet hold no code it knows (the first: 'gh'); they are left empty");
}

TEST_F(SheetCommandTest, TheEdgesOfASheet) {
    // "EOF" ends the stage even with rows after it.
    json r = Json("1;1\n0\n0;EOF;0\n0").report;
    EXPECT_EQ(r["blocks"].size(), 2u);
    // Rows are logged before cells are built, so the fields after EOF show up in the row lines but
    // have no "Cell" line.
    EXPECT_EQ(r["log"], json::parse(R"(["0","0,EOF,0","0","Cell: 0","Cell: 0"])"));
    // Twenty fields give fifteen cells.
    std::string row = "0";
    for (int i = 1; i < 20; ++i) row += ";0";
    EXPECT_EQ(Json("1;1\n" + row).report["blocks"].size(), 15u);
    // Saved with carriage returns, every row reads as it would without them.
    r = Json("12;2\r\n0;0\r\n0\r\n").report;
    EXPECT_EQ(r["blocks"].size(), 3u);
    // The empty entry is the row after the final line end.
    EXPECT_EQ(r["log"], json::parse(R"(["0,0","0","","Cell: 0","Cell: 0","Cell: 0"])"));
    // More "A" cells than pickables in the scene: the ground is laid, the extra cells get no item.
    std::string many = "A";
    // The cells share one row, which holds fifteen, so this case works only while PICKABLES is at
    // most 12.
    for (int i = 1; i < SheetScene::PICKABLES + 3; ++i) many += ";A";
    r = Json("1;1\n" + many).report;
    EXPECT_EQ(r["blocks"].size(), static_cast<std::size_t>(SheetScene::PICKABLES + 3));
    EXPECT_EQ(r["pickables"].size(), static_cast<std::size_t>(SheetScene::PICKABLES));
}

TEST_F(SheetCommandTest, SheetsSavedInOtherEncodingsBuildTheSameStage) {
    const std::string text = "12;2\nP;0;0;F\n0;A;C;0";
    // A little-endian byte order mark, then each character followed by a zero byte. That is valid
    // UTF-16 here because the text is plain ASCII.
    std::string utf16 = "\xFF\xFE";
    for (char c : text) utf16.append(1, c).append(1, '\0');
    const json plain = Json(text).report;
    // The whole report is compared, log included, so a mark left in the first field or row would
    // show.
    EXPECT_EQ(Json("\xEF\xBB\xBF" + text).report, plain);
    EXPECT_EQ(Json(utf16).report, plain);
}

// A sheet saved with Windows line ends or with quoted fields builds the stage the plain sheet builds,
// and only what is really wrong is warned of, once for the sheet.
TEST_F(SheetCommandTest, LineEndsAndQuotesDoNotChangeTheStageAndWarningsComeOncePerSheet) {
    const std::string text = "12;2\nP;0;0;F\n0;A;C;0\n";
    // Counts the sheet's warnings since the last Clear; the comparison adds 0 or 1 per entry.
    auto warnings = [] {
        int n = 0;
        for (const LogEntry& e : Log::Entries()) n += e.level == LogLevel::Warning && e.category == "sheet";
        return n;
    };
    // The log outlives a single test, so entries from earlier ones have to go before counting.
    Log::Clear();
    const json plain = Json(text).report;
    EXPECT_EQ(warnings(), 0);
    EXPECT_EQ(Json("12;2\r\nP;0;0;F\r\n0;A;C;0\r\n").report, plain);
    EXPECT_EQ(Json("\"12\";2\n\"P\";0;\"0\";F\n0;\"A\";C;0\n").report, plain);
    EXPECT_EQ(warnings(), 0);
    // Q, Z and Q are three unknown cells in three different rows, yet they make one warning that
    // names the first. The overlong row adds the second warning.
    Json("12;2\nP;Q;0;F\nZ;A;C;0;0;0;0;0;0;0;0;0;0;0;0;0;0\nQ\n");
    EXPECT_EQ(warnings(), 2);  // the unknown codes, and the row longer than a sheet holds
    EXPECT_TRUE(Log::Contains("3 cell(s) of the sheet hold no code it knows (the first: 'Q')"));
}

// The texts are compared whole, with the file's path and the line of the fault, so any change of
// wording has to be made here too.
TEST_F(SheetCommandTest, AnUnreadableSheetOrABadHeaderIsExitStatusTwoWithTheError) {
    struct Case {
        std::string bytes;
        std::string fault;
    } cases[] = {
        {"", ":1: the step budget must be a whole number, not ''"},
        {"12\n0;0", ":1: the header has no jump budget (write moves;jumps)"},
        {"twelve;2\n0", ":1: the step budget must be a whole number, not 'twelve'"},
        // Binary garbage; the fault shows its first characters, control characters as spaces.
        {std::string("\x7F\x45\x4C\x46\x02\x01;\x00\x00\x00", 10), ":1: the step budget must be a whole number, not ' ELF  '"},
    };
    for (const Case& c : cases) {
        // A refused sheet must leave standard output empty even with --json, so that a program
        // reading it does not take a partial report for a stage.
        Built b = Run({Write(c.bytes).string(), "--json"});
        EXPECT_EQ(b.status, 2);
        EXPECT_TRUE(b.out.empty());
        EXPECT_EQ(b.errors, "pobbin sheet: " + (folder / "fase.csv").string() + c.fault + "\n");
    }
    Built missing = Run({(folder / "nothing.csv").string(), "--json"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.errors, "pobbin sheet: " + (folder / "nothing.csv").string() + ": the file is missing\n");
    // Without a file it reads Fases/fase.csv in the data folder.
    fs::create_directories(folder / "Fases");
    Write("4;0\nP;F", "Fases/fase.csv");
    Built fallback = Run({"--json", "--data-dir", folder.string()});
    ASSERT_EQ(fallback.status, 0) << fallback.errors;
    EXPECT_EQ(fallback.report["moves"], 4);
    EXPECT_EQ(Run({"--jsn"}).status, 2);
}

// Every option of the game is one for the sheet's window, checked as the game checks it.
TEST_F(SheetCommandTest, TheGamesOptionsAreTheWindowsAndCheckedAsTheGameDoes) {
    const std::string sheet = Write("4;0\nP;F").string();
    struct Case {
        std::vector<std::string> options;
        std::string error;  // empty: accepted
    } cases[] = {
        {{"--window", "800x600"}, ""},
        {{"--mobile", "--seed", "7", "--frames", "3"}, ""},
        {{"--window", "10x10"}, "--window takes a size like 800x600, from 320x240 to 7680x4320, not \"10x10\""},
        {{"--seconds", "nan"}, "--seconds takes a number of seconds from 0 to 3600, not \"nan\""},
        {{"--seconds"}, "--seconds needs a value (S)"},
    };
    // The options follow the sheet and --json, so an accepted set also proves that the report is
    // still produced with status 0.
    for (const Case& c : cases) {
        std::vector<std::string> args{sheet, "--json"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        Built b = Run(args);
        if (c.error.empty()) {
            EXPECT_EQ(b.status, 0) << c.options[0] << ": " << b.errors;
        } else {
            EXPECT_EQ(b.status, 2) << c.error;
            EXPECT_EQ(b.errors, "pobbin sheet: " + c.error + "\n");
        }
    }
}

TEST_F(SheetCommandTest, AConvertedSheetPlaysToItsGoal) {
    const fs::path stage = folder / "example.stage";
    // Writing a stage prints one plain sentence, so the report stays null and the text is compared
    // instead.
    Built b = Run({Write("12;2\nP;0;0;F\n0;A;C;0").string(), "--to-stage", stage.string()});
    ASSERT_EQ(b.status, 0) << b.errors;
    EXPECT_EQ(b.out, "pobbin sheet: wrote " + stage.string() + "\n");
    std::string error;
    auto description = StageFile::Load(stage, error);
    ASSERT_TRUE(description) << error;
    EXPECT_EQ(description->moves, 12);
    EXPECT_EQ(description->PickableCount(), 1);
    std::ostringstream out, err;
    // L lowers x by 2, so three steps lead from the start at 12 over the ground at 10 and 8 to the
    // goal at 6.
    ASSERT_EQ(RunPlayStageCommand({stage.string(), "--moves", "LLL", "--json"}, out, err), 0) << err.str();
    json played = json::parse(out.str());
    EXPECT_EQ(played["outcome"], "goal");
    EXPECT_EQ(played["rank"], "Gold");
    // The push block on the far row throws the hero off the far side: the same stage, the same rules.
    out.str("");
    // LL stops at x=8 and U steps to z=26, onto the block pushing Up. It throws the hero on to
    // z=28, where the sheet has no row. A fall is still status 0.
    ASSERT_EQ(RunPlayStageCommand({stage.string(), "--moves", "LLU", "--json"}, out, err), 0) << err.str();
    EXPECT_EQ(json::parse(out.str())["outcome"], "fell");
}

// Both sheets can be read; the fault appears only when the result is put into the stage format,
// and it must be found before the file is created.
TEST_F(SheetCommandTest, ASheetTheStageFormatCannotHoldIsNotWritten) {
    const fs::path stage = folder / "out.stage";
    struct Case {
        const char* sheet;
        const char* fault;
    } cases[] = {
        {"1;1\nP\n0", ": two pieces stand on the cell at x=12, z=26"},  // the authored goal and a block
        {"-1;1\nP;F", ": the step budget -1 cannot be a stage's (0 to 999)"},
    };
    for (const Case& c : cases) {
        Built b = Run({Write(c.sheet).string(), "--to-stage", stage.string()});
        EXPECT_EQ(b.status, 2) << c.sheet;
        EXPECT_NE(b.errors.find(c.fault), std::string::npos) << b.errors;
        EXPECT_FALSE(fs::exists(stage));
    }
}

TEST_F(SheetCommandTest, AScratchDataFolderStandsInForThePlayersAndLeavesNoTrace) {
    Storage::SetDataFolder(folder);
    fs::path scratchFolder;
    {
        // Hides the fixture's member of the same name, while the outer path still names the
        // fixture's folder. The closing brace ends this object's life, and the checks after it
        // depend on that.
        ScratchDataFolder scratch;
        ASSERT_TRUE(scratch.made());
        scratchFolder = scratch.folder();
        EXPECT_EQ(Storage::DataFolder(), scratchFolder);
        EXPECT_NE(scratchFolder, folder);
        EXPECT_TRUE(fs::is_empty(scratchFolder));
        // Leaves a file behind, so the scratch folder is not empty when it has to be removed.
        ASSERT_TRUE(Storage::WriteAtomic(Storage::DataFolder() / "p.zud", "progress"));
    }
    EXPECT_EQ(Storage::DataFolder(), folder);
    EXPECT_FALSE(fs::exists(scratchFolder));
    EXPECT_TRUE(fs::is_empty(folder));
    Storage::ResetDataFolder();
}

TEST(SheetSceneTest, TheBuildersSceneComesLastInTheSceneList) {
    std::string error;
    // Assets are registered before scenes, and each call must succeed before the scene list is
    // worth asking about.
    ASSERT_TRUE(RegisterGameAssets(error)) << error;
    ASSERT_TRUE(RegisterGameScenes(error)) << error;
    // Build indices start at 0, so the last scene has the count less one.
    EXPECT_EQ(SceneManager::GetBuildIndexByName(SheetScene::SCENE_NAME), SceneManager::sceneCountInBuildSettings() - 1);
    // With more than two scenes registered, coming last says something about the order.
    EXPECT_GT(SceneManager::sceneCountInBuildSettings(), 2);
}

}  // namespace
