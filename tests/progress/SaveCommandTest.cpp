/*
 * Runs the save command as a user would, with a list of arguments, and checks its exit code, its
 * two output streams and what it leaves in the data folder. Showing must not change the folder,
 * while importing may replace the save. Code 1 is expected when a file cannot be used and 2 when
 * the command line is wrong or the text is not a progress record. SaveSystem keeps process-wide
 * state, so each run starts by dropping it.
 */
#include "app/SaveCommand.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "ProgressTestSupport.hpp"
#include "progress/ProgressJson.hpp"
#include "progress/SaveFileFormat.hpp"

namespace pobbin {
namespace {

using testing::FileBytes;
using testing::ProgressTest;
namespace fs = std::filesystem;

class SaveCommandTest : public ProgressTest {
protected:
    // Clears both streams first, so a check after a run sees only that run's text, and returns the
    // exit code.
    int Run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        Restart();  // each command is a run of its own
        return RunSaveCommand(args, out, err);
    }
    std::ostringstream out, err;
};

TEST_F(SaveCommandTest, ShowPrintsTheRecordAsTheGameReadsIt) {
    ASSERT_EQ(Run({"show", "--data-dir", folder.string()}), 0) << err.str();
    // With no file yet, the expected text is a new record built from the same catalogue, plus the
    // newline the command adds.
    EXPECT_EQ(out.str(), ProgressJson::Write(ProgressData()) + "\n");
    EXPECT_EQ(err.str(), "");

    // The blank skin id is repaired on reading and so shows as Default, while the ending is
    // printed as stored.
    std::ofstream(SavePath(), std::ios::binary) << SaveFileFormat::Encode("{\"currentSkin\":\" \",\"ending\":1}");
    ASSERT_EQ(Run({"show"}), 0);
    // The trailing comma and brace belong to the search: they pin the whole value, so 1 cannot
    // match the start of 10.
    EXPECT_NE(out.str().find("\"ending\":1,"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("\"currentSkin\":\"Default\"}"), std::string::npos) << out.str();
}

// Showing only looks: an unreadable save stays where it is; an import sets it aside first.
TEST_F(SaveCommandTest, ShowLeavesAnUnreadableFileInPlaceAndImportSetsItAside) {
    std::ofstream(SavePath(), std::ios::binary) << "not a save";
    // A fresh record is not printed for it: that would read as progress lost.
    ASSERT_EQ(Run({"show"}), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("cannot be read"), std::string::npos) << err.str();
    EXPECT_EQ(err.str().find("moved to"), std::string::npos) << err.str();
    EXPECT_EQ(FileBytes(SavePath()), "not a save");
    // One entry in the folder is the save itself, so nothing was set aside. This must be counted
    // before the input file is created below.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

    const fs::path input = folder / "input.json";
    std::ofstream(input) << "{\"levelsData\":[]}";
    ASSERT_EQ(Run({"import", input.string()}), 0) << err.str();
    // The set-aside path is known only after the import has run, and it stays readable here
    // because the next restart has not yet come.
    EXPECT_NE(err.str().find("moved to " + SaveSystem::lastSetAside().string()), std::string::npos) << err.str();
    EXPECT_EQ(FileBytes(SaveSystem::lastSetAside()), "not a save");
}

// A pipe would block the read for ever and a device would never end: both are refused by name.
TEST_F(SaveCommandTest, ImportRefusesWhatIsNotARegularFile) {
    const fs::path pipe = folder / "pipe.json";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // A pipe, a device and a directory, each of which must be named in the message. The pipe has
    // no writer, so a plain open for reading would hang the test.
    for (const fs::path& file : {pipe, fs::path("/dev/zero"), folder}) {
        EXPECT_EQ(Run({"import", file.string()}), 1) << file;
        EXPECT_NE(err.str().find(file.string() + ": it is "), std::string::npos) << err.str();
    }
    EXPECT_FALSE(fs::exists(SavePath()));
}

TEST_F(SaveCommandTest, ImportWritesARecordAndRefusesAnythingElse) {
    const fs::path input = folder / "input.json";
    std::ofstream(input) << "{\"levelsData\":[{\"world\":1,\"level\":1,\"rank\":3,\"unlocked\":true,\"played\":true}]}";
    ASSERT_EQ(Run({"import", input.string()}), 0) << err.str();
    // These bytes are the yardstick for the rest of the test: no refused import may change them.
    const std::string saved = FileBytes(SavePath());
    ASSERT_EQ(Run({"show"}), 0);
    // rfind from position 0 returns 0 only when the output begins with this text.
    EXPECT_EQ(out.str().rfind("{\"levelsData\":[{\"world\":1,\"level\":1,\"rank\":3,\"unlocked\":true,\"played\":true}],", 0), 0u)
        << out.str();

    // The third text is a valid object that the game would load from a save file, but an import
    // must also carry a stage list.
    for (const char* text : {"[1]", "{\"levelsData\":[{\"rank\":\"Gold\"}]}", "{\"ending\":2}", "{"}) {
        std::ofstream(input, std::ios::trunc) << text;
        EXPECT_EQ(Run({"import", input.string()}), 2) << text;
        EXPECT_NE(err.str().find("is not a progress record"), std::string::npos) << err.str();
        EXPECT_EQ(FileBytes(SavePath()), saved);
    }
    // A missing input file gives 1, not 2: there was no text to judge.
    EXPECT_EQ(Run({"import", (folder / "absent.json").string()}), 1);
    EXPECT_EQ(FileBytes(SavePath()), saved);
}

TEST_F(SaveCommandTest, AWrongCommandLineIsRefused) {
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {}, {"list"}, {"show", "extra"}, {"import"}, {"show", "--data-dir"}}) {
        EXPECT_EQ(Run(args), 2);
        EXPECT_NE(err.str().find("usage"), std::string::npos);
    }
}

}  // namespace
}  // namespace pobbin
