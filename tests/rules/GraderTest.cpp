#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

#include "app/GradeCommand.hpp"
#include "rules/Grader.hpp"
#include "stages/StageFile.hpp"
#include "stages/StageRules.hpp"
#include "tests/rules/StageFiles.hpp"

using namespace pobbin;
namespace fs = std::filesystem;

namespace {

struct Graded {
    int status;
    nlohmann::json json;
    std::string errors;
};

Graded Grade(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunGradeCommand(args, out, err);
    Graded g{status, nullptr, err.str()};
    if (!out.str().empty() && out.str()[0] == '{') g.json = nlohmann::json::parse(out.str());
    return g;
}

fs::path Folder() { return fs::temp_directory_path() / ("pobbin-grade-" + std::to_string(::getpid())); }

fs::path WriteStage(const std::string& name, const std::string& text) {
    fs::create_directories(Folder());
    fs::path p = Folder() / (name + ".stage");
    std::ofstream(p) << text;
    return p;
}

struct GraderTest : testing::Test {
    void TearDown() override { fs::remove_all(Folder()); }
};

// Small stages whose figures can be counted by hand.
TEST_F(GraderTest, FiguresOfSmallStagesAreTheOnesCountedByHand) {
    struct Case {
        const char* name;
        const char* text;
        int optimum, solutions, detours, routes, goldRoutes;
        double deadEnds;
    } cases[] = {
        // Every self-avoiding way across a 3 x 3 field is a route; the six shortest are Gold.
        {"open", "moves 4\njumps 0\ngrid\n. . G\n. . .\nS^ . .\nend\n", 4, 6, 0, 12, 6, 0.0},
        // Round the hole: the way first climbs past the goal's row, then comes back down to it.
        {"detour", "moves 5\njumps 0\ngrid\n. . .\n. ~ G\nS^ ~ ~\nend\n", 5, 1, 1, 1, 1, 0.0},
        // Two ways round a wall of holes, the short one Gold.
        {"ring", "moves 4\njumps 0\ngrid\n. G .\n. ~ .\n. ~ .\nS^ . .\nend\n", 4, 1, 0, 2, 1, 0.0},
        // Stepping back off the cracked block loses it: of 7 positions, the 3 behind a crumbled
        // block (facing either way) never reach the goal; going back and forth before it is no route.
        {"crumble", "moves 3\njumps 0\ngrid\nG\nB\n.\nS^\nend\n", 3, 1, 0, 1, 1, 3.0 / 7},
    };
    for (const Case& c : cases) {
        Graded g = Grade({WriteStage(c.name, c.text).string(), "--json"});
        ASSERT_EQ(g.status, 0) << c.name << ": " << g.errors;
        EXPECT_EQ(g.json["optimum"], c.optimum) << c.name;
        EXPECT_EQ(g.json["solutions"], c.solutions) << c.name;
        EXPECT_EQ(g.json["detours"], c.detours) << c.name;
        EXPECT_EQ(g.json["routes"], c.routes) << c.name;
        EXPECT_EQ(g.json["goldRoutes"], c.goldRoutes) << c.name;
        EXPECT_NEAR(g.json["deadEnds"].get<double>(), c.deadEnds, 0.001) << c.name;
        EXPECT_GE(g.json["naive"].get<int>(), c.optimum) << c.name;
    }
}

// Every shipped stage grades with the documented keys, the same figures every time, a naive player
// never better than the optimum and a Gold route among its routes. Graded here with a generous clock:
// what this checks is the figures, and a sanitized build is many times slower than the game's.
TEST_F(GraderTest, EveryShippedStageGradesTheSameEachTime) {
    const std::set<std::string> keys = {"states", "optimum", "solutions", "deadEnds", "detours",
                                        "naive",  "score",   "routes",    "goldRoutes"};
    rules::SearchBudget budget = rules::Grader::DefaultBudget();
    budget.maxSeconds = 120;
    for (const fs::path& f : test::AllStageFiles()) {
        std::string error;
        auto stage = StageFile::Load(f, error);
        ASSERT_TRUE(stage) << error;
        const rules::RulesStage rules = BuildStageRules(*stage);
        const rules::Grade g = rules::Grader(rules, budget).Measure();
        ASSERT_TRUE(g.solvable && !g.outOfBudget) << f << ": " << g.budgetMessage;
        const nlohmann::json json = nlohmann::json::parse(g.ToJson());
        std::set<std::string> found;
        for (const auto& [key, value] : json.items()) found.insert(key);
        EXPECT_EQ(found, keys) << f;
        EXPECT_GE(g.naive, g.optimum) << f;
        EXPECT_GE(g.goldRoutes, 1) << f;
        EXPECT_GE(g.routes, g.goldRoutes) << f;
        EXPECT_GT(g.score, 0) << f;
        EXPECT_EQ(rules::Grader(rules, budget).Measure().ToJson(), g.ToJson()) << f;
    }
}

TEST_F(GraderTest, AStageTooLargeOrWithoutAWayIsNotGraded) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;
    } cases[] = {
        {{POBBIN_FIXTURES_DIR "/solver/pickables-8x9.stage", "--max-states", "5000"}, 3,
         "too large to search within 5000 states"},
        {{POBBIN_FIXTURES_DIR "/solver/movers-coprime.stage", "--json", "--max-states", "5000"}, 3,
         "too large to search within 5000 states"},
        {{WriteStage("cut-off", "moves 1\njumps 0\ngrid\nG\n~\n~\n~\n~\nS^\nend\n").string(), "--json"}, 1, "no solution"},
        {{}, 2, "usage"},
        {{(GameDataFolder() / "stages" / "Level101.stage").string(), "--max-states", "none"}, 2, "--max-states"},
        {{(GameDataFolder() / "stages" / "Level101.stage").string(), "--fast"}, 2, "unknown option"},
        {{"/no/such/file.stage"}, 2, "file.stage"},
    };
    for (const Case& c : cases) {
        Graded g = Grade(c.args);
        EXPECT_EQ(g.status, c.status) << g.errors;
        EXPECT_NE(g.errors.find(c.says), std::string::npos) << g.errors;
        EXPECT_TRUE(g.json.is_null()) << "a stage not graded prints no figures";
    }
}

}  // namespace
