/*
 * Edits a stage in memory and checks the outcome mostly through the stage's text, since one string
 * covers the grid, the pieces and their settings together. The tests start from Playable and then
 * paint, resize or set something; a refused edit answers with its reason, and an accepted one can
 * be taken back with Undo and made again with Redo. Check tells whether the format takes the stage
 * as it stands, and FromText reads a written text back to show that nothing was lost on the way.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "editor/EditableStage.hpp"
#include "stages/StageText.hpp"

using namespace pobbin;

namespace {

// A 4 x 3 grid of ground with a start and a goal: a stage the format takes, to paint on.
EditableStage Playable() {
    EditableStage e(4, 3);
    // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros return without a value and so
    // cannot be used in a function that returns one.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(e.Paint(c, r, {PieceKind::Ground}), "");
    EXPECT_EQ(e.Paint(0, 2, {PieceKind::Start, Direction::Right}), "");
    EXPECT_EQ(e.Paint(3, 0, {PieceKind::Goal}), "");
    return e;
}

std::string CodeAt(const EditableStage& e, int c, int r) { return StageText::CellCode(e.stage().At(c, r)); }

struct PlaceCase {
    // Brush values are given by position, so a case spells out earlier ones just to reach a later
    // one: the warp passes Up, 1 and Clockwise to get to its colour 'g', and its code is simply
    // "Wg".
    Brush brush;
    std::string code;  // what cell (1, 1), a clockwise spin block, reads afterwards
    // Removing is erasing the cell, but for a hole (ground fills it) and a gem (a second click).
    std::string removed = "~";
};

TEST(EditableStageTest, EveryPieceKindIsPlacedRemovedUndoneAndRedone) {
    const PlaceCase cases[] = {
        {{PieceKind::Hole}, "~", "."},
        {{PieceKind::Ground}, "."},
        {{PieceKind::Wall}, "1"},
        {{PieceKind::Start, Direction::Left}, "S<"},
        {{PieceKind::Goal}, "G"},
        {{PieceKind::Push, Direction::Down, 3}, "Pv3"},
        {{PieceKind::Spin, Direction::Up, 1, RotationType::Flip}, "Tf"},
        {{PieceKind::Warp, Direction::Up, 1, RotationType::Clockwise, 'g'}, "Wg"},
        {{PieceKind::Break}, "B"},
        {{PieceKind::Swapper, Direction::Up, 1, RotationType::Clockwise, 'b'}, "Cb"},
        {{PieceKind::Door}, "D"},
        {{PieceKind::Pickable, Direction::Up, 1, RotationType::Clockwise, 'r', 2}, "Tc+", "Tc"},
        {{PieceKind::Mover}, "a"},
        {{PieceKind::Barrier}, "a"},
        {{PieceKind::Turner}, "a"},
        {{PieceKind::Switch}, "a"},
    };
    // A kind added to ALL_PIECE_KINDS fails here until the table gets a case for it.
    ASSERT_EQ(std::size(cases), ALL_PIECE_KINDS.size());
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(PieceKindName(c.brush.kind));
        EditableStage e = Playable();
        // The cell starts as a spin block so that each brush changes something, even Ground, which
        // would do nothing on a ground cell. That is also why the spin case paints a flip: a
        // clockwise one would leave "Tc" as it was.
        ASSERT_EQ(e.Paint(1, 1, {PieceKind::Spin}), "");
        // The text before the brush is used, with the spin block already in the cell; the cell
        // itself is not empty.
        const std::string empty = e.Text();
        ASSERT_EQ(e.Paint(1, 1, c.brush), "");
        EXPECT_EQ(CodeAt(e, 1, 1), c.code);
        const std::string placed = e.Text();
        // A hole is removed by painting ground over it, and a gem by painting the same gem again,
        // which leaves the spin block beneath it. Anything else is removed by painting a hole.
        const Brush remove = c.brush.kind == PieceKind::Hole       ? Brush{PieceKind::Ground}
                             : c.brush.kind == PieceKind::Pickable ? c.brush
                                                                   : Brush{PieceKind::Hole};
        EXPECT_EQ(e.Paint(1, 1, remove), "");
        EXPECT_EQ(CodeAt(e, 1, 1), c.removed);
        EXPECT_TRUE(e.stage().pieces.empty()) << "a piece whose last cell went is forgotten";
        EXPECT_FALSE(e.stage().swappers);
        ASSERT_TRUE(e.Undo());
        EXPECT_EQ(e.Text(), placed);
        ASSERT_TRUE(e.Redo());
        EXPECT_EQ(CodeAt(e, 1, 1), c.removed);
        // The redo put the removal back, so it takes one undo for the removal and another for the
        // placing to reach the spin block again.
        ASSERT_TRUE(e.Undo());
        ASSERT_TRUE(e.Undo());
        EXPECT_EQ(e.Text(), empty);
        EXPECT_EQ(CodeAt(e, 1, 1), "Tc");
    }
}

// Every setting a piece can carry, each made, undone and redone, and read back by the format as made.
TEST(EditableStageTest, EveryPieceSettingIsSetUndoneAndRedone) {
    struct SettingCase {
        const char* what;
        std::function<std::string(EditableStage&)> edit;
        std::string line;  // what the stage's text holds afterwards
    };
    // A mover a, a barrier b, a turner c, a switch d driving them all, and swappers.
    auto pieces = [] {
        EditableStage e = Playable();
        // Letters are handed out in the order of painting, and the cases below rely on them. The
        // switch is painted after these three, so it becomes d and drives a, b and c from the
        // start.
        for (auto [kind, column] : {std::pair{PieceKind::Mover, 0}, {PieceKind::Barrier, 1}, {PieceKind::Turner, 2}}) {
            Brush b{kind};
            EXPECT_EQ(e.Paint(column, 0, b), "");
        }
        EXPECT_EQ(e.Paint(1, 1, {PieceKind::Switch}), "");
        EXPECT_EQ(e.Paint(2, 1, {PieceKind::Swapper}), "");
        return e;
    };
    // The swappers have no letter of their own, so SetCountdown takes 0 for them. A path is
    // written as initials, Down and Right giving DR, and a drives list keeps the order it was
    // given in.
    const SettingCase cases[] = {
        {"a mover's path and loop", [](EditableStage& e) { return e.SetMoverPath('a', {Direction::Down, Direction::Right}, true); },
         "mover   a path=DR loop=yes"},
        {"a mover's countdown", [](EditableStage& e) { return e.SetCountdown('a', -1, 3); }, "start=-1 every=3"},
        {"a barrier's height", [](EditableStage& e) { return e.SetElevation('b', 3.5f); }, "barrier b elevation=3.5"},
        {"a barrier's countdown", [](EditableStage& e) { return e.SetCountdown('b', 2, 2); }, "start=2 every=2"},
        {"a turner's way", [](EditableStage& e) { return e.SetTurnerRotation('c', RotationType::Flip); }, "rotation=flip"},
        {"a turner's pivot", [](EditableStage& e) { return e.SetTurnerPivot('c', 3, 2); }, "pivot=3,2"},
        {"a move's duration", [](EditableStage& e) { return e.SetDuration('a', 0.8f); }, "duration=0.8"},
        {"a switch's duration", [](EditableStage& e) { return e.SetDuration('d', 1.5f); }, "drives=a,b,c duration=1.5"},
        {"what a switch drives", [](EditableStage& e) { return e.SetSwitchDrives('d', {'c', 'a'}); }, "drives=c,a"},
        {"the swappers' solid colour", [](EditableStage& e) { return e.SetSwappersSolid('b'); }, "solid=blue"},
        {"the swappers' countdown", [](EditableStage& e) { return e.SetCountdown(0, 0, 4); }, "start=0 every=4"},
    };
    for (const SettingCase& c : cases) {
        SCOPED_TRACE(c.what);
        EditableStage e = pieces();
        const std::string before = e.Text();
        // If the line were there already, finding it after the edit would prove nothing.
        ASSERT_EQ(before.find(c.line), std::string::npos) << "the case must change something";
        ASSERT_EQ(c.edit(e), "");
        const std::string set = e.Text();
        EXPECT_NE(set.find(c.line), std::string::npos) << set;
        std::string error;
        auto back = EditableStage::FromText(set, "set.stage", error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->Text(), set);
        ASSERT_TRUE(e.Undo());
        EXPECT_EQ(e.Text(), before);
        ASSERT_TRUE(e.Redo());
        EXPECT_EQ(e.Text(), set);
    }
}

TEST(EditableStageTest, ABuiltStageIsOneTheFormatReadsBackTheSame) {
    EditableStage e = Playable();
    ASSERT_EQ(e.Paint(1, 0, {PieceKind::Warp}), "");
    ASSERT_EQ(e.Paint(2, 2, {PieceKind::Warp}), "");
    ASSERT_EQ(e.Paint(0, 0, {PieceKind::Mover}), "");
    const char mover = e.lastPiece();
    ASSERT_EQ(e.SetMoverPath(mover, {Direction::Down, Direction::Down}, true), "");
    ASSERT_EQ(e.Paint(2, 1, {PieceKind::Barrier}), "");
    // Painted after mover a and barrier b but before turner d, so this switch, c, drives a and b
    // only. The turner does not join, because the switch already has something to drive.
    ASSERT_EQ(e.Paint(1, 2, {PieceKind::Switch}), "");
    ASSERT_EQ(e.Paint(3, 1, {PieceKind::Turner}), "");
    ASSERT_EQ(e.SetTurnerPivot(e.lastPiece(), 3, 2), "");
    ASSERT_EQ(e.Paint(3, 2, {PieceKind::Pickable}), "");
    ASSERT_EQ(e.SetLevel(3, 0, 2), "");
    ASSERT_EQ(e.SetName("Built here"), "");
    std::string error;
    auto checked = e.Check(error);
    ASSERT_TRUE(checked) << error << "\n" << e.Text();
    EXPECT_EQ(checked->pieces.at('c').drives, (std::vector<char>{'a', 'b'})) << "a new switch drives every piece there is";
    auto back = EditableStage::FromText(e.Text(), "built.stage", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->Text(), e.Text());
}

TEST(EditableStageTest, RefusedEditsSayWhyAndChangeNothing) {
    EditableStage e = Playable();
    ASSERT_EQ(e.Paint(1, 0, {PieceKind::Warp}), "");
    ASSERT_EQ(e.Paint(2, 0, {PieceKind::Warp}), "");
    ASSERT_EQ(e.Paint(1, 1, {PieceKind::Switch}), "");
    const char sw = e.lastPiece();
    // The last accepted edit before the refusals. It makes the hole that the gem is refused on,
    // and it is the edit the Undo at the end has to reach.
    ASSERT_EQ(e.Erase(2, 1), "");
    const std::string before = e.Text();
    struct Refusal {
        const char* what;
        std::string answer;
    };
    // The edits run in this order while the array is being filled, so the loop compares the text
    // as it stands after all of them. Several sit just past a limit: 65 columns are refused, while
    // 64 are accepted in the last test.
    const Refusal refusals[] = {
        {"a third warp of a colour", e.Paint(3, 1, {PieceKind::Warp})},
        {"a second cell of a switch", e.Paint(0, 1, {PieceKind::Switch, Direction::Up, 1, RotationType::Clockwise, 'r', 1, sw})},
        {"a gem over a hole", e.Paint(2, 1, {PieceKind::Pickable})},
        {"a cell off the grid", e.Paint(4, 0, {PieceKind::Ground})},
        {"a grid too large", e.Resize(65, 3)},
        {"a grid of nothing", e.Resize(0, 3)},
        {"a level too high", e.SetLevel(0, 0, 10)},
        {"an empty path", e.SetMoverPath(sw, {}, false)},
        {"a switch driving a switch", e.SetSwitchDrives(sw, {sw})},
        {"a medal past the format", e.SetMedals(1000, 0, 2, 1, 3, 2)},
        {"a move too slow", e.SetDuration(sw, 11)},
        {"a move of no time", e.SetDuration(sw, 0)},
        {"a duration for no piece", e.SetDuration('z', 1)},
        {"a switch raised as a barrier", e.SetElevation(sw, 2)},
        {"a turner's way for a switch", e.SetTurnerRotation(sw, RotationType::Flip)},
        {"a solid colour with no swappers", e.SetSwappersSolid('b')},
    };
    for (const Refusal& r : refusals) {
        EXPECT_FALSE(r.answer.empty()) << r.what;
        EXPECT_EQ(e.Text(), before) << r.what;
    }
    ASSERT_TRUE(e.Undo());
    EXPECT_EQ(CodeAt(e, 2, 1), ".") << "the refusals left nothing to undo";
}

TEST(EditableStageTest, ASwitchPlacedFirstDrivesThePieceThatComesNext) {
    EditableStage e = Playable();
    ASSERT_EQ(e.Paint(1, 1, {PieceKind::Switch}), "");
    const char sw = e.lastPiece();
    std::string error;
    EXPECT_FALSE(e.Check(error));
    EXPECT_EQ(error, std::string("switch '") + sw + "' drives nothing: place a mover, barrier or turner for it");
    // A switch that drives nothing takes on the next piece placed, without a call to
    // SetSwitchDrives. That alone is enough to make Check pass.
    ASSERT_EQ(e.Paint(2, 1, {PieceKind::Barrier}), "");
    EXPECT_EQ(e.stage().pieces.at(sw).drives, std::vector<char>{e.lastPiece()});
    EXPECT_TRUE(e.Check(error)) << error;
}

TEST(EditableStageTest, OneStartAndOneGoalMoveWhenPlacedAgain) {
    EditableStage e = Playable();
    // A stage holds one start, so painting another moves it and leaves ground at the old cell (0,
    // 2); the goal behaves the same way. Turn then goes clockwise, from Up to Right.
    ASSERT_EQ(e.Paint(2, 2, {PieceKind::Start, Direction::Up}), "");
    ASSERT_EQ(e.Paint(0, 0, {PieceKind::Goal}), "");
    EXPECT_EQ(CodeAt(e, 0, 2), ".");
    EXPECT_EQ(CodeAt(e, 3, 0), ".");
    ASSERT_EQ(e.Turn(2, 2), "");
    EXPECT_EQ(CodeAt(e, 2, 2), "S>");
    std::string error;
    EXPECT_TRUE(e.Check(error)) << error;
}

TEST(EditableStageTest, TheGridGrowsAndShrinksKeepingWhatFits) {
    EditableStage e = Playable();
    ASSERT_EQ(e.Paint(3, 2, {PieceKind::Turner}), "");
    // New cells are added on the right and at the bottom and begin as holes, so existing cells
    // keep their column and row: the goal is still at (3, 0).
    ASSERT_EQ(e.Resize(6, 5), "");
    EXPECT_EQ(e.columns(), 6);
    EXPECT_EQ(CodeAt(e, 5, 4), "~");
    EXPECT_EQ(CodeAt(e, 3, 0), "G");
    // Keeps columns 0 to 2 and rows 0 and 1. That cuts off the turner at (3, 2), the goal at (3,
    // 0) and the start at (0, 2), and Check reports the missing start.
    ASSERT_EQ(e.Resize(3, 2), "");
    EXPECT_TRUE(e.stage().pieces.empty()) << "the turner was cut off";
    std::string error;
    EXPECT_FALSE(e.Check(error));
    EXPECT_EQ(error, "the stage has no start (S^ S> Sv S<)") << "the format's message, without a line of text the player never saw";
    ASSERT_TRUE(e.Undo());
    EXPECT_EQ(e.columns(), 6);
    // The largest grid that is accepted, in both directions at once.
    EXPECT_EQ(e.Resize(64, 64), "");
}

}  // namespace
