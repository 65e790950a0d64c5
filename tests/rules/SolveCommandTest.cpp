/*
 * Runs the solve command inside the test process and checks its exit status, its JSON and its
 * error text. A test takes a shipped stage, a fixture, or text that WriteStage puts in a temporary
 * folder, and hands the path to Solve, which gathers the results. The statuses expected here are 0
 * for a solved stage, 1 for one without a solution, 2 for refused input and 3 for a search that
 * ran out of states. The fixture removes the temporary folder after each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

#include "app/SolveCommand.hpp"
#include "rules/Rules.hpp"
#include "stages/StageFile.hpp"
#include "stages/StageRules.hpp"
#include "tests/rules/StageFiles.hpp"

using namespace pobbin;
namespace fs = std::filesystem;

namespace {

struct Solved {
    int status;
    nlohmann::json json;
    std::string errors;
};

// Keeps the two streams apart, so that the JSON can be parsed without the error text in it. The
// json stays null for status 2 and for output that does not open with a brace, as in a run without
// --json.
Solved Solve(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int status = RunSolveCommand(args, out, err);
    Solved s{status, nullptr, err.str()};
    if (status != 2 && !out.str().empty() && out.str()[0] == '{') s.json = nlohmann::json::parse(out.str());
    return s;
}

// The process id keeps test processes running side by side out of each other's files.
fs::path Folder() { return fs::temp_directory_path() / ("pobbin-solve-" + std::to_string(::getpid())); }

// A second call with the same name overwrites the file. The stream is a temporary, so it is
// flushed and closed before the path is returned.
fs::path WriteStage(const std::string& name, const std::string& text) {
    fs::create_directories(Folder());
    fs::path p = Folder() / (name + ".stage");
    std::ofstream(p) << text;
    return p;
}

// Clears the folder when a test ends.
struct SolveCommandTest : testing::Test {
    // remove_all does nothing when the folder is absent, so tests that wrote no stage pass through
    // here too.
    void TearDown() override { fs::remove_all(Folder()); }
};

// Every shipped stage is solvable, its Gold limits are exactly the best a player can do, and the
// solution written in the file earns Gold.
TEST_F(SolveCommandTest, EveryStageHasTightGoldAndItsBestEarnsIt) {
    for (const fs::path& f : test::AllStageFiles()) {
        Solved s = Solve({f.string(), "--json"});
        // Ends the test on a failure, because the lookups below would throw on a null json.
        ASSERT_EQ(s.status, 0) << f << ": " << s.errors;
        const auto& j = s.json;
        EXPECT_EQ(j.size(), 8u) << f;
        EXPECT_TRUE(j["solvable"].get<bool>()) << f;
        EXPECT_TRUE(j["gold"].get<bool>()) << f;
        std::string error;
        auto stage = StageFile::Load(f, error);
        ASSERT_TRUE(stage) << error;
        EXPECT_EQ(j["steps"].get<int>(), stage->moves) << f;
        EXPECT_EQ(j["jumps"].get<int>(), stage->jumps) << f;
        // Each step and each jump is one letter, so a stage with 4 moves and 1 jump has a 5-letter
        // solution.
        EXPECT_EQ(j["moves"].get<std::string>().size(), static_cast<std::size_t>(stage->moves + stage->jumps)) << f;

        // Replays the file's own solution through the rules, apart from the solver, so the medal
        // is not judged by the search alone.
        const rules::RulesStage rules = BuildStageRules(*stage);
        rules::StageState st = rules::StageState::Start(rules);
        for (char m : stage->best) st = rules::ApplyMove(rules, st, m).state;
        EXPECT_EQ(st.outcome, rules::StageState::Outcome::Goal) << f;
        EXPECT_EQ(st.medal, rules::Medal::Gold) << f;
    }
}

TEST_F(SolveCommandTest, CountsEveryShortestStringAndJudgesGold) {
    const std::string open = "moves 4\njumps 0\ngrid\n. . G\n. . .\nS^ . .\nend\n";
    Solved s = Solve({WriteStage("open", open).string(), "--json"});
    ASSERT_EQ(s.status, 0) << s.errors;
    EXPECT_EQ(s.json["steps"], 4);
    // Four letters with two of each kind can be ordered in 4! / (2! * 2!) = 6 ways.
    EXPECT_EQ(s.json["solutions"], 6);  // every order of two Rights and two Ups
    EXPECT_TRUE(s.json["gold"].get<bool>());

    struct Case {
        const char* limits;
        bool tight;
    } cases[] = {{"moves 5\njumps 0\n", false},   // too generous
                 {"moves 3\njumps 0\n", false},   // out of reach
                 {"moves 4\njumps 1\n", false}};  // a jump is never needed
    for (const Case& c : cases) {
        // Cuts the first limits off and keeps the grid, so only the limits differ between cases.
        // The best stays 4 steps and no jump.
        std::string text = std::string(c.limits) + open.substr(open.find("grid"));
        Solved g = Solve({WriteStage("limits", text).string(), "--json"});
        // Limits that are not tight leave the status at 0; only the gold field tells.
        ASSERT_EQ(g.status, 0) << g.errors;
        EXPECT_EQ(g.json["gold"].get<bool>(), c.tight) << c.limits;
    }
}

TEST_F(SolveCommandTest, AJumpCountsOnlyFromTheFourthStageWhenGoldHasNone) {
    // The hero starts in row 3 and the goal is in row 0, with two empty cells between. A jump
    // covers three cells, so a single J solves it and steps alone cannot.
    const std::string gap = "moves 0\njumps 0\ngrid\nG\n~\n~\nS^\nend\n";
    fs::path f = WriteStage("gap", gap);
    Solved early = Solve({f.string(), "--json"});
    EXPECT_EQ(early.status, 1);
    EXPECT_FALSE(early.json["solvable"].get<bool>());
    EXPECT_EQ(early.json["moves"], "");
    Solved later = Solve({f.string(), "--as", "1-4", "--json"});
    ASSERT_EQ(later.status, 0) << later.errors;
    EXPECT_EQ(later.json["moves"], "J");
}

// Stages with more states than any machine holds (every subset of many items, pieces on beats that
// never line up, switches in every combination) stop at the budget with exit 3 and say why.
TEST_F(SolveCommandTest, AStageTooLargeForTheBudgetIsRefusedPlainly) {
    for (const char* probe : {"pickables-64x64", "pickables-8x9", "movers-coprime", "barriers-switches"}) {
        const std::string file = std::string(POBBIN_FIXTURES_DIR "/solver/") + probe + ".stage";
        Solved s = Solve({file, "--json", "--max-states", "20000"});
        EXPECT_EQ(s.status, 3) << probe;
        EXPECT_NE(s.errors.find("too large to search within"), std::string::npos) << probe << ": " << s.errors;
        EXPECT_FALSE(s.json["solvable"].get<bool>()) << probe;
        EXPECT_TRUE(s.json["outOfBudget"].get<bool>()) << probe;
    }
    // A budget one short of the states a shipped stage's search needs stops it.
    const std::string stage = (GameDataFolder() / "stages" / "Level610.stage").string();
    Solved full = Solve({stage, "--as", "6-10", "--json"});
    ASSERT_EQ(full.status, 0) << full.errors;
    // The search reports how many states it used, so the limit is tested at its exact edge without
    // a number written here.
    const long needed = full.json["states"].get<long>();
    Solved shy = Solve({stage, "--as", "6-10", "--max-states", std::to_string(needed - 1)});
    EXPECT_EQ(shy.status, 3);
    EXPECT_NE(shy.errors.find("too large to search within " + std::to_string(needed - 1) + " states"), std::string::npos)
        << shy.errors;
}

TEST_F(SolveCommandTest, RefusesBadFilesAndOptions) {
    // The Level101 rows name a shipped stage, which leaves the option as the reason for refusal. A
    // state budget has to be a positive whole number in plain digits: 0, -5 and 2e6 are all turned
    // down.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {WriteStage("broken", "grid\nQ\nend\n").string()},
        {(GameDataFolder() / "stages" / "Level101.stage").string(), "--fast"},
        {(GameDataFolder() / "stages" / "Level101.stage").string(), "--as", "one"},
        {"/no/such/file.stage"},
        {(GameDataFolder() / "stages" / "Level101.stage").string(), "--max-states"},
        {(GameDataFolder() / "stages" / "Level101.stage").string(), "--max-states", "0"},
        {(GameDataFolder() / "stages" / "Level101.stage").string(), "--max-states", "-5"},
        {(GameDataFolder() / "stages" / "Level101.stage").string(), "--max-states", "2e6"},
    };
    for (const auto& args : bad) EXPECT_EQ(Solve(args).status, 2) << (args.empty() ? "" : args[0]);
}

}  // namespace
