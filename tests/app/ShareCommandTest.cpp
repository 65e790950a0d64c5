/*
 * Takes a stage file through the share command to a printed code and through the import command
 * back to a file, in a second data folder, and compares the bytes. Refused input is checked for
 * its exit status, its message and the absence of any imported stage. Data folders are scratch
 * ones that vanish with their objects.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Commands.hpp"
#include "app/ImportCommand.hpp"
#include "app/ScratchDataFolder.hpp"
#include "platform/Storage.hpp"
#include "progress/MyStages.hpp"

using namespace pobbin;
namespace fs = std::filesystem;

namespace {

struct Ran {
    int status;
    std::string out, err;
};

// Import is called directly because it reads an input stream, and it takes its arguments without
// the command's name; the rest go through the common dispatcher. The list must not be empty.
Ran RunPobbin(std::vector<std::string> args, const std::string& input = "") {
    std::ostringstream out, err;
    int status = 0;
    if (args[0] == "import") {
        std::istringstream in(input);
        status = RunImportCommand({args.begin() + 1, args.end()}, in, out, err);
    } else {
        status = RunCommand(args, out, err);
    }
    return {status, out.str(), err.str()};
}

// Import has to give back these exact bytes, so a stage parsed and printed again with other
// spacing would fail.
const std::string STAGE = "name   Long way\nmoves  2\njumps  0\n\ngrid\n G\n .\n S^\nend\n";

class ShareCommandTest : public ::testing::Test {
protected:
    fs::path Write(const std::string& text, const char* name = "mine.stage") {
        std::ofstream(scratch.folder() / name, std::ios::binary) << text;
        return scratch.folder() / name;
    }
    ScratchDataFolder scratch;
};

TEST_F(ShareCommandTest, ASharedStageIsImportedByteForByteUnderItsOwnName) {
    Ran shared = RunPobbin({"share", Write(STAGE).string()});
    ASSERT_EQ(shared.status, 0) << shared.err;
    // Drops the line end printed after the code.
    const std::string code = shared.out.substr(0, shared.out.size() - 1);

    ScratchDataFolder other;  // another player's data folder
    Ran imported = RunPobbin({"import", code, "--data-dir", other.folder().string()});
    ASSERT_EQ(imported.status, 0) << imported.err;
    // One object serves all the checks below: Names sees stages imported after it was made.
    const MyStages mine(other.folder());
    EXPECT_EQ(mine.Names(), std::vector<std::string>{"Long way"});
    EXPECT_EQ(*Storage::ReadAll(mine.PathOf("Long way")), STAGE);
    // Again, from standard input: the name is taken, so it gets a number.
    Ran again = RunPobbin({"import", "-", "--data-dir", other.folder().string()}, shared.out);
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(mine.Names(), (std::vector<std::string>{"Long way", "Long way 2"}));
    // A name taken from the stage gets a number when it is in use, but one asked for with --name
    // is refused.
    Ran named = RunPobbin({"import", code, "--name", "Long way", "--data-dir", other.folder().string()});
    EXPECT_EQ(named.status, 1) << "a stage of the player's is never written over";
}

TEST_F(ShareCommandTest, RefusalsSayWhyAndWriteNothing) {
    const std::string code = RunPobbin({"share", Write(STAGE).string()}).out;
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string says;
    };
    // The imports name no data folder, so a wrongly accepted one would land in the fixture's
    // scratch folder, where the last check looks.
    const Case cases[] = {
        {{"share"}, 2, "usage"},
        {{"share", (scratch.folder() / "missing.stage").string()}, 1, "missing"},
        {{"share", Write("grid\n S^\nend\n", "bad.stage").string()}, 2, "no goal"},
        {{"import"}, 2, "no code"},
        {{"import", code.substr(0, 20)}, 2, "cut short"},
        {{"import", "PB1-AAAA!"}, 2, "character"},
        {{"import", code, "--name", "../x"}, 2, "--name"},
    };
    for (const Case& c : cases) {
        Ran r = RunPobbin(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[0] << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    EXPECT_FALSE(fs::exists(scratch.folder() / MyStages::FOLDER)) << "no refused import wrote anything";
}

}  // namespace
