/*
 * Sends stages round the loop from text to StageDescription and back, through StageFile::Parse and
 * the StageText writers. Results are mostly compared by writing a second time, since equal text
 * means equal content as far as the writer records it. Solving both copies, or checking fields
 * directly, covers what the writer might drop.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "rules/Solver.hpp"
#include "stages/StageFile.hpp"
#include "stages/StageRules.hpp"
#include "stages/StageText.hpp"

using namespace pobbin;

namespace {

// Writing a stage and reading it back must give the stage that was written: every shipped stage
// (between them they hold every cell code and piece setting) is read, written, read again, and
// solved both ways.
TEST(StageTextTest, EveryShippedStageReadsBackAsItWasWritten) {
    int stages = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(POBBIN_DATA_SOURCE_DIR) + "/stages")) {
        if (entry.path().extension() != ".stage") continue;
        ++stages;
        std::string error;
        auto original = StageFile::Load(entry.path(), error);
        ASSERT_TRUE(original) << error;
        const std::string text = StageText::Write(*original);
        auto again = StageFile::Parse(text, "written.stage", error);
        ASSERT_TRUE(again) << entry.path() << ": " << error << "\n" << text;
        // A setting lost by Write would be missing from both texts and pass here; the solver
        // comparison below can still notice it if it affects play.
        EXPECT_EQ(StageText::Write(*again), text) << entry.path();
        EXPECT_EQ(again->name, original->name);
        EXPECT_EQ(again->best, original->best);
        const StagePlace place{2, 1};
        const auto a = rules::Solver(BuildStageRules(*original, place)).Solve();
        const auto b = rules::Solver(BuildStageRules(*again, place)).Solve();
        EXPECT_EQ(a.moves, b.moves) << entry.path();
        // Equal states can expose a rule change that leaves the shortest solution as it was.
        EXPECT_EQ(a.states, b.states) << entry.path();
    }
    // Without a floor, a folder with no stage files would skip the loop and pass.
    EXPECT_GE(stages, 60);
}

TEST(StageTextTest, CellCodesReadBackAsTheSameCell) {
    using Cell = StageDescription::Cell;
    const char* codes[] = {"~", ".", "3", ".*", "+@2", "P>3@1", "Pv", "Tf", "B*", "Cb@4", "D+"};
    for (const char* code : codes) {
        const std::string text = std::string("grid\n S^ G ") + code + "\nend\n";
        std::string error;
        auto d = StageFile::Parse(text, "cell.stage", error);
        ASSERT_TRUE(d) << code << ": " << error;
        // S^ and G fill columns 0 and 1, so the code under test lands in column 2 of row 0.
        const Cell& c = d->At(2, 0);
        auto back = StageFile::Parse(std::string("grid\n S^ G ") + StageText::CellCode(c) + "\nend\n", "cell.stage", error);
        ASSERT_TRUE(back) << code << ": " << error;
        // Compares written codes rather than the input, so the writer may spell a cell its own
        // way.
        EXPECT_EQ(StageText::CellCode(back->At(2, 0)), StageText::CellCode(c)) << code;
        EXPECT_EQ(back->At(2, 0).level, c.level) << code;
        EXPECT_EQ(back->At(2, 0).pickable, c.pickable) << code;
    }
}

TEST(StageTextTest, NamesStayOneLineAndNeverStartAComment) {
    EXPECT_EQ(StageText::CleanName("  Two\nlines  "), "Two lines");
    EXPECT_EQ(StageText::CleanName("a // b"), "a / b");
    std::string error;
    auto base = StageFile::Parse("grid\n S^ G\nend\n", "x.stage", error);
    ASSERT_TRUE(base);
    // Set past the parser, so Write alone must clean it: the double slash shrinks to one and the
    // carriage return becomes a space.
    base->name = "Up // down\rand";
    auto back = StageFile::Parse(StageText::Write(*base), "x.stage", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->name, "Up / down and");
}

}  // namespace
