/*
 * Runs the solve command in-process on shipped and made-up stage files and checks its exit status
 * and JSON report. Status 0 means a solution was found, 1 that there is none, and 2 that the file
 * or options were refused. Small stages are written to the temporary folder first, since the
 * command takes a path.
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

// The json stays null when the command gave status 2 or printed something other than an object, so
// check the status before reading fields.
struct Solved {
    int status;
    nlohmann::json json;
    std::string errors;
};

Solved Solve(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int status = RunSolveCommand(args, out, err);
    Solved s{status, nullptr, err.str()};
    if (status != 2 && !out.str().empty() && out.str()[0] == '{') s.json = nlohmann::json::parse(out.str());
    return s;
}

// The process id keeps test processes running side by side from overwriting each other's files.
// Reusing a name within one process replaces the file. The temporary stream closes at the end of
// its statement, so the text is on disk before the path is returned.
fs::path WriteStage(const std::string& name, const std::string& text) {
    fs::path p = fs::temp_directory_path() / ("pobbin-solve-" + std::to_string(::getpid()) + "-" + name + ".stage");
    std::ofstream(p) << text;
    return p;
}

// Every shipped stage is solvable, its Gold limits are exactly the best a player can do, and the
// solution written in the file earns Gold.
TEST(SolveCommandTest, EveryStageHasTightGoldAndItsBestEarnsIt) {
    for (const fs::path& f : test::AllStageFiles()) {
        Solved s = Solve({f.string(), "--json"});
        ASSERT_EQ(s.status, 0) << f << ": " << s.errors;
        const auto& j = s.json;
        EXPECT_EQ(j.size(), 7u) << f;
        EXPECT_TRUE(j["solvable"].get<bool>()) << f;
        EXPECT_TRUE(j["gold"].get<bool>()) << f;
        std::string error;
        auto stage = StageFile::Load(f, error);
        ASSERT_TRUE(stage) << error;
        EXPECT_EQ(j["steps"].get<int>(), stage->moves) << f;
        EXPECT_EQ(j["jumps"].get<int>(), stage->jumps) << f;
        // The solution string has one character per step and one per jump, so its length is the
        // sum of both limits.
        EXPECT_EQ(j["moves"].get<std::string>().size(), static_cast<std::size_t>(stage->moves + stage->jumps)) << f;

        // The file's own solution is replayed through the rules rather than compared with the
        // solver's string, because several different strings can be equally short.
        const rules::RulesStage rules = BuildStageRules(*stage);
        rules::StageState st = rules::StageState::Start(rules);
        for (char m : stage->best) st = rules::ApplyMove(rules, st, m).state;
        EXPECT_EQ(st.outcome, rules::StageState::Outcome::Goal) << f;
        EXPECT_EQ(st.medal, rules::Medal::Gold) << f;
    }
}

// The goal is two cells right and two up from the start, so the shortest run has 4 steps and
// 4!/(2!*2!) = 6 orders.
TEST(SolveCommandTest, CountsEveryShortestStringAndJudgesGold) {
    const std::string open = "moves 4\njumps 0\ngrid\n. . G\n. . .\nS^ . .\nend\n";
    Solved s = Solve({WriteStage("open", open).string(), "--json"});
    ASSERT_EQ(s.status, 0) << s.errors;
    EXPECT_EQ(s.json["steps"], 4);
    EXPECT_EQ(s.json["solutions"], 6);  // every order of two Rights and two Ups
    EXPECT_TRUE(s.json["gold"].get<bool>());

    struct Case {
        const char* limits;
        bool tight;
    } cases[] = {{"moves 5\njumps 0\n", false},   // too generous
                 {"moves 3\njumps 0\n", false},   // out of reach
                 {"moves 4\njumps 1\n", false}};  // a jump is never needed
    for (const Case& c : cases) {
        // Puts the case's limits in front of the same grid, cutting off the original two lines.
        // Wrong limits only turn gold false; the stage is still solvable, so the status stays 0.
        std::string text = std::string(c.limits) + open.substr(open.find("grid"));
        Solved g = Solve({WriteStage("limits", text).string(), "--json"});
        ASSERT_EQ(g.status, 0) << g.errors;
        EXPECT_EQ(g.json["gold"].get<bool>(), c.tight) << c.limits;
    }
}

// A jump carries the hero three cells, here over both holes onto G, while a plain step up falls.
// With no place given the jump is not available and the stage has no solution, which is still
// reported as JSON with an empty moves string.
TEST(SolveCommandTest, AJumpCountsOnlyFromTheFourthStageWhenGoldHasNone) {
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

TEST(SolveCommandTest, RefusesBadFilesAndOptions) {
    // In order: no file at all, an unknown cell, an unknown option, a place that is not in the 1-4
    // form, and a missing file.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {WriteStage("broken", "grid\nQ\nend\n").string()},
        {(GameDataFolder() / "stages" / "Level101.stage").string(), "--fast"},
        {(GameDataFolder() / "stages" / "Level101.stage").string(), "--as", "one"},
        {"/no/such/file.stage"},
    };
    for (const auto& args : bad) EXPECT_EQ(Solve(args).status, 2) << (args.empty() ? "" : args[0]);
}

}  // namespace
