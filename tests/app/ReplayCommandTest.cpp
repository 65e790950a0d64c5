#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

#include "app/ReplayCommand.hpp"
#include "content/GameAssets.hpp"
#include "platform/Storage.hpp"
#include "stages/ReplayFile.hpp"
#include "stages/StageFile.hpp"

using namespace pobbin;
namespace fs = std::filesystem;

namespace {

struct Replayed {
    int status;
    std::string out, err;
};

Replayed Replay(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int status = RunReplayCommand(args, out, err);
    return {status, out.str(), err.str()};
}

fs::path Folder() {
    // One folder per process: other test runs may share the machine.
    fs::path f = fs::temp_directory_path() / ("pobbin-replay-test-" + std::to_string(::getpid()));
    fs::create_directories(f);
    return f;
}

// The hash covers the raw file text, so it has to be taken from the same file that the replay
// names. That file must exist, since the read result is dereferenced directly.
ReplayFile BestOf(const fs::path& stageFile, int stage) {
    std::string error;
    auto d = StageFile::Load(stageFile, error);
    EXPECT_TRUE(d) << error;
    return {stageFile.string(), StageHash(*Storage::ReadAll(stageFile)), {1, stage}, d ? d->best : ""};
}

// Clears the folder when a test ends.
struct ReplayCommandTest : testing::Test {
    // Runs after a failed assertion too, so no files are left for the next test.
    void TearDown() override { fs::remove_all(Folder()); }
};

fs::path Write(const std::string& name, const std::string& text) {
    fs::path p = Folder() / name;
    std::ofstream(p) << text;
    return p;
}

TEST_F(ReplayCommandTest, TheBestOfEveryShippedStageReplaysToGold) {
    for (int s = 1; s <= 10; ++s) {
        // Level101 to Level109 need the added zero; stage 10 gives Level110.
        const std::string name = "Level1" + std::string(s < 10 ? "0" : "") + std::to_string(s);
        fs::path replay = Write(name + ".replay", BestOf(GameDataFolder() / "stages" / (name + ".stage"), s).Text());
        Replayed r = Replay({replay.string(), "--json"});
        ASSERT_EQ(r.status, 0) << name << ": " << r.err;
        auto j = nlohmann::json::parse(r.out);
        EXPECT_EQ(j["outcome"], "goal") << name;
        EXPECT_EQ(j["rank"], "Gold") << name;
    }
}

TEST_F(ReplayCommandTest, RefusesAReplayWhoseStageHasChanged) {
    fs::path stage = Folder() / "edited.stage";
    // Works on a copy, because the stage is edited below and the shipped one must stay as it is.
    fs::copy_file(GameDataFolder() / "stages" / "Level103.stage", stage, fs::copy_options::overwrite_existing);
    fs::path replay = Write("edited.replay", BestOf(stage, 3).Text());
    // The untouched copy replays first, which leaves the added line as the only cause of the
    // refusal below.
    ASSERT_EQ(Replay({replay.string()}).status, 0);
    // A comment leaves the grid and the moves alone; the replay is refused all the same, as the
    // hash is of the text.
    std::ofstream(stage, std::ios::app) << "// one more comment\n";
    Replayed r = Replay({replay.string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("has changed since"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
}

TEST_F(ReplayCommandTest, RefusesWhatIsNoReplay) {
    // The first has no hash, the second a move Q that does not exist, and the third is no replay
    // line at all.
    const std::vector<std::string> bad = {"stage x.stage\nmoves UU\n", "stage x.stage\nhash 0123456789abcdef\nmoves UQ\n",
                                          "hello\n"};
    for (const std::string& text : bad) {
        Replayed r = Replay({Write("bad.replay", text).string()});
        EXPECT_EQ(r.status, 2) << text;
        EXPECT_NE(r.err.find("bad.replay"), std::string::npos) << r.err;
    }
    EXPECT_EQ(Replay({}).status, 2);
    Replayed missing = Replay({"/no/such.replay"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("/no/such.replay: the file is missing"), std::string::npos) << missing.err;
    // Read with a cap of its own: a runaway file is refused before it is read, let alone parsed.
    Replayed huge = Replay({Write("huge.replay", "moves " + std::string(ReplayFile::MAX_BYTES, 'U') + "\n").string()});
    EXPECT_EQ(huge.status, 2);
    EXPECT_NE(huge.err.find("huge.replay: the file is larger than"), std::string::npos) << huge.err;
    EXPECT_EQ(Replay({Write("x.replay", "").string(), "--fast"}).status, 2);
}

// The game's options go to the window as they would to the game, checked the same way: a
// replay refuses the value the game refuses rather than run for no time or for ever.
TEST_F(ReplayCommandTest, ChecksTheWindowsOptionsAsTheGameDoes) {
    const std::string replay = Write("best.replay", BestOf(GameDataFolder() / "stages" / "Level103.stage", 3).Text()).string();
    struct Case {
        std::vector<std::string> options;
        std::string error;  // empty: accepted
    } cases[] = {
        {{"--window", "--seconds", "nan"}, "--seconds takes a number of seconds from 0 to 3600, not \"nan\""},
        {{"--window", "--seconds", "abc"}, "--seconds takes a number of seconds from 0 to 3600, not \"abc\""},
        {{"--window", "--seconds", "1e30"}, "--seconds takes a number of seconds from 0 to 3600, not \"1e30\""},
        {{"--window", "--seconds"}, "--seconds needs a value (S)"},
        {{"--window", "--screenshot"}, "--screenshot needs a value (FILE)"},
        {{"--seconds", "2", "--screenshot", "x.png", "--json"}, ""},  // left unused without a window
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{replay};
        args.insert(args.end(), c.options.begin(), c.options.end());
        Replayed r = Replay(args);
        // The accepted case has no --window, so the stage is replayed without one and the two
        // options have no effect.
        if (c.error.empty()) {
            EXPECT_EQ(r.status, 0) << c.options[0] << ": " << r.err;
        } else {
            EXPECT_EQ(r.status, 2) << c.error;
            // The whole error text is compared, so an extra line, such as a usage hint, would fail
            // here.
            EXPECT_EQ(r.err, "pobbin replay: " + c.error + "\n");
        }
    }
}


// A replay whose stage cannot be reached for any reason the file system gives is refused with a
// message, never an abort.
TEST_F(ReplayCommandTest, AStageTheFileSystemRefusesIsAnsweredNotThrown) {
    const fs::path loop = Folder() / "loop.stage";
    fs::create_symlink(loop, loop);
    const std::string tooLong = (Folder() / (std::string(300, 'n') + ".stage")).string();
    // (A folder without access cannot be tried here: the tests run as root in CI.)
    for (const std::string& stage : {loop.string(), tooLong}) {
        ReplayFile replay{stage, "0123456789abcdef", {9, 9}, "UU"};
        Replayed r = Replay({Write("fault.replay", replay.Text()).string()});
        EXPECT_EQ(r.status, 2) << stage;
        EXPECT_NE(r.err.find("cannot be found"), std::string::npos) << r.err;
    }
}

// Recorded from another folder with a relative path, a replay of a catalogue stage still finds it.
TEST_F(ReplayCommandTest, AReplayOfACatalogueStagePlaysFromAnyFolder) {
    ReplayFile replay = BestOf(GameDataFolder() / "stages" / "Level104.stage", 4);
    replay.stage = "somewhere/else/renamed.stage";
    Replayed r = Replay({Write("moved.replay", replay.Text()).string(), "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["rank"], "Gold");
}

TEST_F(ReplayCommandTest, ItsMessagesEscapeWhatTheFileHolds) {
    Replayed r = Replay({Write("escape.replay", "stage x\nhash 0123456789abcdef\n\x1b[31mred\nmoves U\n").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("\\x1B[31mred"), std::string::npos) << r.err;
    const std::string best = Write("best.replay", BestOf(GameDataFolder() / "stages" / "Level103.stage", 3).Text()).string();
    Replayed sized = Replay({best, "--window", "0x0"});
    EXPECT_EQ(sized.status, 2);
    EXPECT_NE(sized.err.find("--window takes no size here"), std::string::npos) << sized.err;
}

}  // namespace
