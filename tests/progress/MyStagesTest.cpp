/*
 * Checks the player's own stages: which names may become files, how saved stages are listed and
 * given free names, and how the best result for each is kept. Names are tested at both ends, as
 * NameFault judges them and NameFrom must produce only what NameFault accepts. The results live in
 * a separate file, read back through a second MyStagesRecord to show that they were written.
 */
#include "progress/MyStages.hpp"
#include "progress/MyStagesRecord.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Storage.hpp"

namespace pobbin::testing {
namespace {

namespace fs = std::filesystem;

class MyStagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pobbin-mine-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(MyStagesTest, ANameNeverLeadsOutsideTheFolder) {
    // Besides path separators and a leading dot, this covers outer spaces, a control character, a
    // dot inside the name and a name of 41 characters.
    const char* refused[] = {"", "../save", "a/b", "a\\b", ".hidden", " lead", "trail ", "nul\x01", "x.stage",
                             "0123456789012345678901234567890123456789x"};
    for (const char* name : refused) EXPECT_NE(MyStages::NameFault(name), "") << name;
    for (const char* name : {"Long way", "w1-04_b", "X"}) EXPECT_EQ(MyStages::NameFault(name), "") << name;
    // What NameFrom makes is always a name Save takes.
    for (const char* text : {"../../etc/passwd", "  Up // down  ", "", "Ünïcode", "a  b"}) {
        const std::string name = MyStages::NameFrom(text);
        EXPECT_EQ(MyStages::NameFault(name), "") << text << " -> " << name;
    }
    // Dots and slashes are dropped and the letters close up, so a path turns into one plain name.
    EXPECT_EQ(MyStages::NameFrom("../../etc/passwd"), "etcpasswd");
    std::string error;
    const MyStages mine(folder);
    // Save checks the name itself and does not rely on the caller. Stages are kept in a subfolder,
    // so this name would otherwise have landed in folder.
    EXPECT_FALSE(mine.Save("../outside", "grid\n S^ G\nend\n", error));
    EXPECT_FALSE(fs::exists(folder / "outside.stage"));
}

TEST_F(MyStagesTest, SavedStagesAreListedAndNamesAreFreedByNumber) {
    const MyStages mine(folder);
    std::string error;
    ASSERT_TRUE(mine.Save("Beta", "b", error)) << error;
    ASSERT_TRUE(mine.Save("Alpha", "a", error)) << error;
    // Written directly, past Save's name check: one has the right ending but a character no name
    // may hold, the other has the wrong ending. The subfolder exists by now only because the saves
    // above made it.
    std::ofstream(folder / "stages" / "not a name!.stage") << "x";
    std::ofstream(folder / "stages" / "notes.txt") << "x";
    // Beta was saved first, so the list is in name order and not in order of saving.
    EXPECT_EQ(mine.Names(), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(mine.FreeName("Alpha"), "Alpha 2");
    EXPECT_EQ(mine.FreeName("Gamma"), "Gamma");
    EXPECT_EQ(*Storage::ReadAll(mine.PathOf("Beta")), "b");
}

TEST_F(MyStagesTest, TheRecordKeepsTheBestOfEachStageAsItWasPlayed) {
    const fs::path file = folder / MyStagesRecord::FILE_NAME;
    MyStagesRecord record(file);
    record.Load();
    // A result is found by name and second field together; the tests below change that field to
    // stand for an edited stage.
    record.Record({"Long way", "h1", Rank::Silver, 9, 1});
    EXPECT_EQ(record.Record({"Long way", "h1", Rank::Bronze, 5, 0}).rank, Rank::Silver) << "a worse medal is not kept";
    EXPECT_EQ(record.Record({"Long way", "h1", Rank::Silver, 7, 1}).steps, 7) << "the same medal in fewer moves is";
    record.Record({"Other", "h9", Rank::Gold, 3, 0});
    ASSERT_TRUE(record.Save());

    MyStagesRecord again(file);
    again.Load();
    ASSERT_TRUE(again.Find("Long way", "h1"));
    EXPECT_EQ(again.Find("Long way", "h1")->steps, 7);
    EXPECT_EQ(again.Find("Other", "h9")->rank, Rank::Gold);
    EXPECT_FALSE(again.Find("Long way", "h2")) << "an edited stage has no medal yet";
    // With a new second field there is no earlier best to lose to, so Bronze in 20 steps is kept
    // although the same name holds a Silver.
    EXPECT_EQ(again.Record({"Long way", "h2", Rank::Bronze, 20, 3}).rank, Rank::Bronze);

    // The unnamed stream closes at the end of the statement, so the bytes are on disk before Load
    // reads them.
    std::ofstream(file) << R"({"stages":[{"name":"x","rank":9}]})";
    MyStagesRecord broken(file);
    broken.Load();
    EXPECT_TRUE(broken.bests().empty());
    EXPECT_FALSE(fs::exists(file)) << "a file that cannot be read is set aside, not lost";
}

}  // namespace
}  // namespace pobbin::testing
