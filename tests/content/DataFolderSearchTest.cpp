#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "backends/headless/Harness.hpp"
#include "content/DataFolderSearch.hpp"
#include "platform/Storage.hpp"

namespace pobbin {
namespace {

namespace fs = std::filesystem;

// A machine in a folder: an installed game, a build folder, a sibling build folder, a source tree.
class DataFolderSearchTest : public ::testing::Test {
protected:
    Harness h;
    fs::path root = h.dataFolder() / "machine";
    void SetUp() override {
        for (const char* folder : {"usr/share/pobbin", "src/data", "work"})
            ASSERT_TRUE(Storage::WriteAtomic(root / folder / "catalogue.json", "{}"));
        for (const char* program : {"usr/bin/pobbin", "src/build/pobbin", "src/build-old/pobbin", "loose/pobbin"})
            ASSERT_TRUE(Storage::WriteAtomic(root / program, "program"));
    }
    DataFolderSearch Search(const std::string& executable, const std::string& overrideFolder = "",
                            const std::string& sourceData = "src/data") const {
        DataFolderSearch s;
        s.overrideFolder = overrideFolder;
        s.executable = executable.empty() ? fs::path() : root / executable;
        s.buildFolder = root / "src/build";
        s.sourceData = root / sourceData;
        return s;
    }
};

TEST_F(DataFolderSearchTest, TheInstalledDataTheBuildTreeOrTheDevelopersChoiceIsRead) {
    const struct {
        const char* executable;
        const char* overrideFolder;
        const char* expected;
    } cases[] = {
        {"usr/bin/pobbin", "", "usr/share/pobbin"},
        {"src/build/pobbin", "", "src/data"},
        // Where the system cannot say where the program is, it runs as it was built.
        {"", "", "src/data"},
        // The variable wins even over an installed game, and is taken as given.
        {"usr/bin/pobbin", "/elsewhere/data", "/elsewhere/data"},
        {"", "/elsewhere/data", "/elsewhere/data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.executable) + " " + c.overrideFolder);
        std::string error;
        fs::path found = Search(c.executable, c.overrideFolder).Find(error);
        fs::path expected = c.expected[0] == '/' ? fs::path(c.expected) : root / c.expected;
        EXPECT_EQ(found, expected);
        EXPECT_TRUE(error.empty()) << error;
    }
}

TEST_F(DataFolderSearchTest, WithoutDataTheErrorSaysWhereItLookedAndTheCurrentFolderNeverCounts) {
    // "work" holds a catalogue; starting the game from there must not make it read that.
    fs::path before = fs::current_path();
    fs::current_path(root / "work");
    const struct {
        const char* executable;
        const char* sourceData;
        const char* mentions;
        const char* neverMentions;
    } cases[] = {
        {"loose/pobbin", "src/data", "share/pobbin", "src/data"},
        // A folder whose name merely starts like the build folder's is not inside it.
        {"src/build-old/pobbin", "src/data", "src/share/pobbin", "src/data"},
        {"src/build/pobbin", "src/gone", "src/gone", "work"},
        {"", "src/gone", "src/gone", "work"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.executable);
        std::string error;
        EXPECT_TRUE(Search(c.executable, "", c.sourceData).Find(error).empty());
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_EQ(error.find(c.neverMentions), std::string::npos) << error;
        EXPECT_NE(error.find("POBBIN_DATA"), std::string::npos) << error;
    }
    fs::current_path(before);
}

}  // namespace
}  // namespace pobbin
