/*
 * Runs the generate command in-process and checks both what it writes and what it refuses. The
 * commands are called as plain functions with captured streams, so a test sees the exit status,
 * the output and the errors. In the first test one stage file passes from generate to solve and
 * then to play-stage, each step needing the one before. The fixture gives every test a fresh
 * folder and removes it afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

#include "app/GenerateCommand.hpp"
#include "app/PlayStageCommand.hpp"
#include "app/SolveCommand.hpp"
#include "platform/Log.hpp"
#include "stages/StageFile.hpp"

using namespace pobbin;
namespace fs = std::filesystem;

namespace {

struct Ran {
    int status;
    std::string out, err;
};

// Takes the command as a function pointer, so generate, solve and play-stage, which share one
// signature, all run through here.
Ran RunTool(int (*command)(const std::vector<std::string>&, std::ostream&, std::ostream&), const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = command(args, out, err);
    return {status, out.str(), err.str()};
}

// The process id keeps test processes running at the same time out of each other's folder; within
// one process every call gives the same path.
fs::path Folder() { return fs::temp_directory_path() / ("pobbin-generate-" + std::to_string(::getpid())); }

struct GenerateCommandTest : ::testing::Test {
    void SetUp() override { fs::create_directories(Folder()); }
    void TearDown() override { fs::remove_all(Folder()); }
};

// What generate writes is a stage the other tools take as any other: solve finds its Gold tight,
// and play-stage plays its best to Gold.
TEST_F(GenerateCommandTest, TheWrittenStageIsSolvedAndPlayedLikeAnyOther) {
    Log::SetEcho(false);
    const std::string file = (Folder() / "daily.stage").string();
    Ran g = RunTool(RunGenerateCommand, {"--mechanics", "crumble,spin", "--score", "4-8", "--seed", "3", "--out", file,
                                            "--seconds", "120"});  // a sanitized build is many times slower
    ASSERT_EQ(g.status, 0) << g.err;
    EXPECT_NE(g.out.find("wrote " + file), std::string::npos) << g.out;
    // Solved and played as the same place, 2-1, so that both tools judge the stage under the same
    // rules.
    Ran s = RunTool(RunSolveCommand, {file, "--as", "2-1", "--json"});
    ASSERT_EQ(s.status, 0) << s.err;
    EXPECT_TRUE(nlohmann::json::parse(s.out)["gold"].get<bool>());
    std::string error;
    auto stage = StageFile::Load(file, error);
    ASSERT_TRUE(stage) << error;
    // The moves are the solution generate stored in the file, and the save data goes under the
    // fixture's folder so that TearDown removes it too.
    Ran p = RunTool(RunPlayStageCommand, {file, "--moves", stage->best, "--as", "2-1", "--json", "--data-dir", (Folder() / "data").string()});
    ASSERT_EQ(p.status, 0) << p.err;
    EXPECT_EQ(nlohmann::json::parse(p.out)["rank"], "Gold") << p.out;
}

TEST_F(GenerateCommandTest, RefusesWhatItCannotDo) {
    const std::string file = (Folder() / "x.stage").string();
    // Status 2 stands for arguments turned down, 1 for a valid request that failed: no stage
    // scoring 400-500 was found, or the target folder does not exist. That last case has to
    // generate a stage before the write can fail, hence its long time limit.
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;
    } cases[] = {
        {{"--score", "4-8", "--seed", "1", "--out", file}, 2, "usage"},
        {{"--mechanics", "push,teleport", "--score", "4-8", "--seed", "1", "--out", file}, 2, "from: barrier"},
        {{"--mechanics", "push", "--score", "8-4", "--seed", "1", "--out", file}, 2, "--score"},
        {{"--mechanics", "push", "--score", "hard", "--seed", "1", "--out", file}, 2, "--score"},
        {{"--mechanics", "push", "--score", "4-8", "--seed", "-1", "--out", file}, 2, "--seed"},
        {{"--mechanics", "push", "--score", "4-8", "--seed", "1", "--out", file, "--max-states", "0"}, 2, "--max-states"},
        {{"--mechanics", "push", "--score", "4-8", "--seed", "1", "--out", file, "--seconds", "0"}, 2, "--seconds"},
        {{"--mechanics", "push", "--score", "4-8", "--seed", "1", "--out", file, "--seconds", "nan"}, 2, "--seconds"},
        {{"--mechanics", "push", "--score", "400-500", "--seed", "1", "--out", file}, 1, "no stage"},
        {{"--mechanics", "push", "--score", "4-8", "--seed", "1", "--seconds", "120", "--out",
          (Folder() / "no" / "such" / "x.stage").string()},
         1, "could not be written"},
    };
    for (const Case& c : cases) {
        Ran r = RunTool(RunGenerateCommand, c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // All cases but the last name this same path, so one look after the loop covers them.
    EXPECT_FALSE(fs::exists(file)) << "nothing is written when nothing is generated";
}

}  // namespace
