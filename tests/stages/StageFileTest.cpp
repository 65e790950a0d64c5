/*
 * Checks the parser for stage files: settings, then a grid of cell codes, then the declarations of
 * the pieces that the grid names by letter. One well-formed stage is read back cell by cell, and a
 * table of broken ones pins down the line and wording of the faults. A failed parse returns no
 * stage and leaves its reason in the error string. Very long text, noise and a missing file must
 * end in such an error too.
 */
#include <gtest/gtest.h>

#include <string>

#include "stages/StageFile.hpp"

using namespace pobbin;

namespace {

using Kind = StageDescription::Cell::Kind;

// Cells are separated by spaces and addressed below as column, row, both from 0 and with row 0 at
// the top: S^ is at (0, 3) and Cr at (4, 0). The letters m and s tie their cells to the
// declarations under the grid.
const char* GOOD = R"(// a small stage with one of everything
name   Everything
moves  6
jumps  1
silver 2 1
best   UURRJ

grid
  G   .   Wb  ~   Cr
  m   Pv2 .   B   Cb
  .   Ta  s   .*  D
  S^  .   Wb  #   3+
end

mover   m path=RR loop=yes duration=0.4 start=1 every=2
switch  s drives=m
swapper solid=blue every=1
)";

TEST(StageFileTest, ReadsEveryKindOfCell) {
    std::string error;
    auto d = StageFile::Parse(GOOD, "good.stage", error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->name, "Everything");
    EXPECT_EQ(d->columns, 5);
    EXPECT_EQ(d->rows, 4);
    EXPECT_EQ(d->moves, 6);
    EXPECT_EQ(d->jumps, 1);
    // The text has no line for bronze, so this number can't come from the file.
    EXPECT_EQ(d->bronzeMoves, 3) << "defaults stay";
    EXPECT_EQ(d->best, "UURRJ");
    EXPECT_EQ(d->FindStart(), std::make_pair(0, 3));
    EXPECT_EQ(d->FindGoal(), std::make_pair(0, 0));
    EXPECT_EQ(d->At(0, 3).direction, Direction::Up);
    EXPECT_EQ(d->At(1, 1).kind, Kind::Push);
    EXPECT_EQ(d->At(1, 1).direction, Direction::Down);
    EXPECT_EQ(d->At(1, 1).force, 2);
    EXPECT_EQ(d->At(1, 2).rotation, RotationType::CounterClockwise);
    EXPECT_EQ(d->At(3, 0).kind, Kind::Hole);
    EXPECT_EQ(d->At(3, 3).level, 1) << "a wall is ground one level up";
    EXPECT_EQ(d->At(4, 3).level, 3);
    EXPECT_EQ(d->At(4, 3).pickable, 2);
    EXPECT_EQ(d->At(3, 2).pickable, 1);
    // Counts the cells that hold one, not their values: the .* cell has 1 and the 3+ cell has 2,
    // which would add up to 3.
    EXPECT_EQ(d->PickableCount(), 2);
    EXPECT_EQ(d->At(4, 2).kind, Kind::Door);
    ASSERT_TRUE(d->swappers);
    EXPECT_EQ(d->swappers->solid, 'b');
    const auto& mover = d->pieces.at('m');
    EXPECT_EQ(mover.path, (std::vector<Direction>{Direction::Right, Direction::Right}));
    EXPECT_TRUE(mover.loop);
    // The mover's own line doesn't say this; it follows from the switch, which is declared after
    // it, so the link has to be made once both are known.
    EXPECT_TRUE(mover.driven) << "the switch drives it";
    EXPECT_EQ(mover.countdown.cooldown, 2);
    EXPECT_EQ(d->pieces.at('s').drives, std::vector<char>{'m'});
    // The top text row is the far side: +z grows upwards in the file.
    EXPECT_EQ(d->CellPosition(0, 0).z, 6.0f);
    // Rows are 2 units apart and counted from the bottom: with 4 rows, row 0 lies at (3 - 0) * 2 =
    // 6 and row 3 at 0.
    EXPECT_EQ(d->CellPosition(0, 3).z, 0.0f);
}

TEST(StageFileTest, WrongFilesNameTheLineAndTheFault) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The line in a fault is where the reader of the file should look: a missing start or goal
    // points at the grid line, a duplicate at the later cell, a bad setting at its declaration,
    // and an undeclared piece at its cell. Limits count from 0, so pivot=3,0 is off a grid of 3
    // columns. Control and invalid bytes are quoted as visible escapes, so a message can't upset a
    // terminal.
    const Case cases[] = {
        {"grid\n S^ Q G\nend\n", "bad.stage:2: unknown cell code 'Q'"},
        {"name x\ngrid\n . . G\nend\n", "bad.stage:2: the stage has no start"},
        {"name x\ngrid\n S^ . .\nend\n", "bad.stage:2: the stage has no goal"},
        {"grid\n S^ . G\n Wr . .\nend\n", "bad.stage:3: warp colour 'r' has 1 block; a warp needs its pair"},
        {"grid\n S^ Wb G\n Wb . .\n . Wb .\nend\n", "bad.stage:4: warp colour 'b' has 3 blocks; a warp needs exactly two"},
        {"grid\n S^ . G\n . . .\n . G .\nend\n", "bad.stage:4: a second goal (the first is on line 2)"},
        {"grid\n S^ t G\nend\nturner t pivot=3,0\n", "bad.stage:4: the pivot of turner 't' is off the grid"},
        {"grid\n S^ Bx G\nend\n", "bad.stage:2: unknown cell code 'Bx'"},
        {"", "bad.stage:1: the file is empty"},
        {"grid\n S^ \x1B[2J\xFF G\nend\n", "bad.stage:2: unknown cell code '\\x1B[2J\\xFF'"},
        {"grid\n S^ s G\nend\nswitch s drives=x\n", "bad.stage:4: switch 's' names 'x', which is not a piece"},
        {"grid\n S^ s G\nend\nswitch s\n", "bad.stage:4: switch 's' drives nothing"},
        {"grid\n S^ m G\nend\nmover m path=RRR\n", "bad.stage:4: the path of mover 'm' leaves the grid"},
        {"grid\n S^ P>4 G\nend\n", "bad.stage:2: the force of 'P>4' must be from 1 to 3, not 4"},
        {"moves lots\ngrid\n S^ G\nend\n", "bad.stage:1: moves must be a whole number, not 'lots'"},
        {"grid\n S^ G\n", "bad.stage:1: the grid has no 'end'"},
        {"grid\n S^ G .\n . .\nend\n", "bad.stage:3: this row has 2 cells, the first row 3"},
        {"colour blue\ngrid\n S^ G\nend\n", "bad.stage:1: unknown line 'colour'"},
        {"grid\n S^ m G\nend\n", "bad.stage:2: piece 'm' is not declared below the grid"},
        {"grid\n S^ G\nend\nmover m path=R\n", "bad.stage:4: piece 'm' is not in the grid"},
        {"grid\n S^ G .\n . . S>\nend\n", "bad.stage:3: a second start (the first is on line 2)"},
        {"grid\n S^ m G\nend\nmover m path=R duration=-1\n", "bad.stage:4: duration is out of range (-1)"},
        {"grid\n S^ m G\nend\nmover m path=R speed=2\n", "bad.stage:4: unknown setting 'speed' for mover"},
        {"name only\n", "bad.stage:1: the file has no grid"},
        {"grid\n S^ .@12 G\nend\n", "bad.stage:2: the level after @ in '.@12' must be from 0 to 9, not 12"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(StageFile::Parse(c.text, "bad.stage", error)) << c.text;
        // Just the start is compared, so a message may go on after the expected text.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << "got: " << error << "\nwanted: " << c.message;
    }
}

// Text from the file is quoted short: a 10 MB line is not echoed whole.
TEST(StageFileTest, LongTextIsCutAndAByteOrderMarkIsAccepted) {
    std::string error;
    // Ten million characters in one cell must still give a message of under 120 bytes, with dots
    // before the closing quote to show the cut.
    EXPECT_FALSE(StageFile::Parse("grid\n S^ " + std::string(10'000'000, 'Q') + " G\nend\n", "long.stage", error));
    EXPECT_EQ(error.rfind("long.stage:2: unknown cell code 'QQQ", 0), 0u) << error.substr(0, 80);
    EXPECT_LT(error.size(), 120u);
    EXPECT_NE(error.find("...'"), std::string::npos);
    // Unless the mark is skipped, the first word would not read as "grid".
    EXPECT_TRUE(StageFile::Parse("\xEF\xBB\xBFgrid\n S^ G\nend\n", "bom.stage", error)) << error;
}

TEST(StageFileTest, GarbageNeverCrashes) {
    std::string noise;
    // The formula gives values from 1 to 251, so the noise has control bytes, line feeds and bytes
    // above 127 but no NUL, and is the same on every run.
    for (int i = 0; i < 4000; ++i) noise += static_cast<char>((i * 7919) % 251 + 1);
    std::string error;
    EXPECT_FALSE(StageFile::Parse(noise, "noise.stage", error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(StageFile::Load("/no/such/file.stage", error));
    // The error still held the noise fault before this call, so the exact match also shows that it
    // is replaced and not added to.
    EXPECT_EQ(error, "/no/such/file.stage: the file is missing");
}

}  // namespace
