/*
 * Keeps one stage with its undo history and changes it through edits, which return an empty string
 * when taken or the reason when refused. An edit is a lambda handed to Apply, which runs it on a
 * copy, drops the pieces and swapper settings that no cell uses any more, and records the old
 * stage before the copy takes its place. Undo and Redo go around Apply and exchange stages with
 * history_ directly. Check writes the stage as text and parses it again, so a stage it returns has
 * passed the parser.
 */
#include "editor/EditableStage.hpp"

#include <algorithm>
#include <set>

#include "platform/Translations.hpp"
#include "platform/ui/TextMessage.hpp"
#include "stages/StageFile.hpp"
#include "stages/StageText.hpp"

namespace pobbin {

namespace {

using Cell = StageDescription::Cell;
using Piece = StageDescription::Piece;


// The written text stands for the whole stage when Apply compares two of them, so a difference the
// text does not carry counts as no change.
std::string Describe(const StageDescription& s) { return StageText::Write(s); }

template <typename Visit>
void EachCell(StageDescription& s, Visit visit) {
    for (int r = 0; r < s.rows; ++r)
        for (int c = 0; c < s.columns; ++c) visit(s.grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)], c, r);
}

// The predicate gives a bool, which adds 1 or 0 to the count.
int CountCells(StageDescription& s, auto matches) {
    int n = 0;
    EachCell(s, [&](Cell& cell, int, int) { n += matches(cell); });
    return n;
}

// Has a value for just the four kinds whose settings live in s.pieces. PaintPiece dereferences the
// result unchecked, so a new kind of piece must be added here as well.
std::optional<Piece::Type> PieceType(PieceKind kind) {
    switch (kind) {
        case PieceKind::Mover: return Piece::Type::Mover;
        case PieceKind::Barrier: return Piece::Type::Barrier;
        case PieceKind::Turner: return Piece::Type::Turner;
        case PieceKind::Switch: return Piece::Type::Switch;
        default: return std::nullopt;
    }
}

// The lowest unused letter, so a gap is filled first: with a and c taken it gives b. With all 26
// taken it gives 0, which no piece uses.
char FreeLetter(const StageDescription& s) {
    for (char c = 'a'; c <= 'z'; ++c)
        if (!s.pieces.count(c)) return c;
    return 0;
}

// A new piece plays at once: a mover takes one step that stays on the grid, a turner turns about
// its first cell, a switch drives every piece there is.
Piece NewPiece(const StageDescription& s, Piece::Type type, char letter, int column, int row, RotationType rotation) {
    // The map must not hold the new letter yet. For a mover in column 3 of a grid 4 wide, 3 + 1 <
    // 4 is false, so its step goes left; in column 2 it goes right.
    Piece p;
    p.type = type;
    p.letter = letter;
    p.rotation = rotation;
    if (type == Piece::Type::Mover) p.path = {column + 1 < s.columns ? Direction::Right : Direction::Left};
    if (type == Piece::Type::Turner) p.pivot = std::pair{column, row};
    if (type == Piece::Type::Switch)
        for (const auto& [l, other] : s.pieces)
            if (other.type != Piece::Type::Switch) p.drives.push_back(l);
    return p;
}

std::string PaintPiece(StageDescription& s, Cell& cell, int column, int row, const Brush& brush, char& newPiece) {
    const Piece::Type type = *PieceType(brush.kind);
    char letter = brush.piece;
    auto it = s.pieces.find(letter);
    // A letter of 0 asks for a new piece. A brush can outlive the piece it names, or name one of
    // another type, and then it starts a new piece instead of joining. The test for 0 comes first,
    // so the iterator is read only for a real letter.
    if (letter != 0 && (it == s.pieces.end() || it->second.type != type)) letter = 0;  // that piece is gone
    if (letter == 0) {
        letter = FreeLetter(s);
        if (letter == 0) return Translatable("every letter a to z is a piece already");
        // The right side is evaluated before the entry is made, so NewPiece sees the pieces
        // without this one.
        s.pieces[letter] = NewPiece(s, type, letter, column, row, brush.rotation);
        // Reported to Apply, which remembers the letter only once the edit has been kept.
        newPiece = letter;
        // A switch placed before anything it could drive takes the first piece that comes.
        if (type != Piece::Type::Switch)
            for (auto& [l, other] : s.pieces)
                if (other.type == Piece::Type::Switch && other.drives.empty()) other.drives.push_back(letter);
    } else if (type == Piece::Type::Switch && cell.piece != letter) {
        return std::string("switch '") + letter + "' is one cell";
    }
    // Only the kind and the letter are set: the level and the gem were put in the cell by PaintOn
    // before the call.
    cell.kind = Cell::Kind::Piece;
    cell.piece = letter;
    return "";
}

}  // namespace

// The names shown differ from the enum in places: Break reads crumble and Pickable reads gem. The
// switch has no default, so a compiler that checks enum switches can point out a kind without a
// name.
const char* PieceKindName(PieceKind kind) {
    switch (kind) {
        case PieceKind::Hole: return Translatable("hole");
        case PieceKind::Ground: return Translatable("ground");
        case PieceKind::Wall: return Translatable("wall");
        case PieceKind::Start: return Translatable("start");
        case PieceKind::Goal: return Translatable("goal");
        case PieceKind::Push: return Translatable("push");
        case PieceKind::Spin: return Translatable("spin");
        case PieceKind::Warp: return Translatable("warp");
        case PieceKind::Break: return Translatable("crumble");
        case PieceKind::Swapper: return Translatable("swapper");
        case PieceKind::Door: return Translatable("door");
        case PieceKind::Pickable: return Translatable("gem");
        case PieceKind::Mover: return Translatable("mover");
        case PieceKind::Barrier: return Translatable("barrier");
        case PieceKind::Turner: return Translatable("turner");
        case PieceKind::Switch: return Translatable("switch");
    }
    return "?";
}

// Sizes out of range are pulled in rather than refused, so 0 columns become 1. The cells start as
// default ones, the same as the Hole brush leaves.
EditableStage::EditableStage(int columns, int rows) {
    stage_.columns = std::clamp(columns, 1, MAX_SIDE);
    stage_.rows = std::clamp(rows, 1, MAX_SIDE);
    stage_.grid.assign(static_cast<std::size_t>(stage_.rows), std::vector<Cell>(static_cast<std::size_t>(stage_.columns)));
}

// The grid must match columns and rows, since every walk over the cells indexes by those two.
// Edits change the grid alone, so cell lists kept in the pieces would go stale.
EditableStage::EditableStage(StageDescription stage) : stage_(std::move(stage)) {
    for (auto& [letter, piece] : stage_.pieces) piece.cells.clear();  // the grid says where they are
}

// Gives nothing when the text does not parse; the reason is then whatever Parse left in error.
std::optional<EditableStage> EditableStage::FromText(const std::string& text, const std::string& fileName, std::string& error) {
    auto stage = StageFile::Parse(text, fileName, error);
    if (!stage) return std::nullopt;
    return EditableStage(std::move(*stage));
}

template <typename Edit>
std::string EditableStage::Apply(Edit edit) {
    // The edit works on this copy, so one that refuses halfway leaves the stage, the history and
    // lastPiece_ untouched.
    StageDescription next = stage_;
    char newPiece = 0;
    if (std::string refused = edit(next, newPiece); !refused.empty()) return refused;
    // Must come before the comparison and the swap, so that both see the stage in its final form.
    DropOrphanPieces(next);
    // Painting plain ground over the same ground ends here. It adds no undo step, and what could
    // be redone survives, because Record is what clears it.
    if (Describe(next) == Describe(stage_)) return "";  // nothing changed: nothing to undo
    // stage_ is moved from here and filled again by the next statement; nothing may read it in
    // between.
    history_.Record(std::move(stage_));
    stage_ = std::move(next);
    if (newPiece) lastPiece_ = newPiece;
    return "";
}

// Changes s in place and may refuse at several points, so it relies on Apply to throw the copy
// away. The bounds test must stay first, as the cell is indexed right after it.
std::string EditableStage::PaintOn(StageDescription& s, int column, int row, const Brush& brush, char& newPiece) {
    if (column < 0 || row < 0 || column >= s.columns || row >= s.rows) return Translatable("that cell is off the grid");
    Cell& cell = s.grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    if (brush.kind == PieceKind::Hole) {
        cell = Cell{};
        return "";
    }
    if (brush.kind == PieceKind::Pickable) {
        if (cell.kind == Cell::Kind::Hole) return Translatable("a gem needs ground under it");
        const int phase = brush.phase == 2 ? 2 : 1;
        // With phase 1 in the cell, a brush of phase 2 changes it to 2, and the same brush again
        // gives 0, no gem.
        cell.pickable = cell.pickable == phase ? 0 : phase;  // a second click takes the gem away
        return "";
    }
    if (brush.kind == PieceKind::Warp) {
        // The cell itself is left out, so one of a pair can be painted again. With two red warps,
        // a third cell counts 2 and is refused, while either of the two counts 1 and passes.
        const int pair = CountCells(s, [&](const Cell& c) {
            return &c != &cell && c.kind == Cell::Kind::Warp && c.colour == brush.colour;
        });
        if (pair >= 2) return Translatable("this warp colour has its pair already: pick another colour");
    }
    // One start and one goal: placing one moves it.
    if (brush.kind == PieceKind::Start || brush.kind == PieceKind::Goal) {
        const auto kind = brush.kind == PieceKind::Start ? Cell::Kind::Start : Cell::Kind::Goal;
        // The old start or goal keeps its level and gem, since only its kind changes. If it is
        // this very cell, it is painted over below.
        EachCell(s, [&](Cell& c, int, int) {
            if (c.kind == kind) c.kind = Cell::Kind::Ground;
        });
    }
    // The height and the gem outlast a change of kind; direction, force, colour and piece letter
    // start afresh with the new cell. A hole counts as level 0.
    const int level = cell.kind == Cell::Kind::Hole ? 0 : cell.level;
    const int pickable = cell.pickable;
    Cell painted;
    painted.level = level;
    painted.pickable = pickable;
    switch (brush.kind) {
        case PieceKind::Ground: painted.kind = Cell::Kind::Ground; break;
        // A wall is ground one level higher, so each click raises it: a hole becomes level 1,
        // level 2 becomes 3, and MAX_LEVEL stays as it is.
        case PieceKind::Wall: painted.kind = Cell::Kind::Ground, painted.level = std::min(level + 1, MAX_LEVEL); break;
        case PieceKind::Start: painted.kind = Cell::Kind::Start, painted.direction = brush.direction; break;
        case PieceKind::Goal: painted.kind = Cell::Kind::Goal; break;
        case PieceKind::Push:
            // A force outside the range is brought to the nearest end: 0 becomes 1 and 5 becomes
            // 3.
            painted.kind = Cell::Kind::Push, painted.direction = brush.direction, painted.force = std::clamp(brush.force, 1, 3);
            break;
        case PieceKind::Spin: painted.kind = Cell::Kind::Spin, painted.rotation = brush.rotation; break;
        case PieceKind::Warp:
            if (brush.colour != 'r' && brush.colour != 'g' && brush.colour != 'b') return Translatable("a warp is red, green or blue");
            painted.kind = Cell::Kind::Warp, painted.colour = brush.colour;
            break;
        case PieceKind::Break: painted.kind = Cell::Kind::Break; break;
        case PieceKind::Swapper:
            if (brush.colour != 'r' && brush.colour != 'b') return Translatable("a swapper is red or blue");
            painted.kind = Cell::Kind::Swapper, painted.colour = brush.colour;
            break;
        case PieceKind::Door: painted.kind = Cell::Kind::Door; break;
        // Mover, barrier, turner and switch arrive here; holes and gems have returned earlier.
        // PaintPiece writes straight into the grid cell, so the old cell is kept to be put back if
        // it refuses.
        default: {
            Cell old = cell;
            cell = painted;
            if (std::string refused = PaintPiece(s, cell, column, row, brush, newPiece); !refused.empty()) {
                cell = old;
                return refused;
            }
            return "";
        }
    }
    cell = painted;
    return "";
}

// A piece whose last cell went is forgotten, and no switch drives it any more.
void EditableStage::DropOrphanPieces(StageDescription& s) {
    // A letter is in use when at least one cell of kind Piece carries it; a letter on a cell of
    // another kind does not count.
    std::set<char> used;
    EachCell(s, [&](Cell& c, int, int) {
        if (c.kind == Cell::Kind::Piece) used.insert(c.piece);
    });
    // Pieces go first, because the drives are then checked against those that remain. A switch may
    // end up driving nothing: it stays, takes the next new piece that is not a switch, and fails
    // Check until it drives something.
    std::erase_if(s.pieces, [&](const auto& entry) { return !used.count(entry.first); });
    for (auto& [letter, piece] : s.pieces)
        std::erase_if(piece.drives, [&](char target) { return !s.pieces.count(target); });
    // The swapper settings exist exactly while a swapper cell does. The first swapper brings
    // default settings, later ones share them, and they go with the last one.
    bool swappers = CountCells(s, [](const Cell& c) { return c.kind == Cell::Kind::Swapper; }) > 0;
    if (swappers && !s.swappers) s.swappers = StageDescription::Swappers{};
    if (!swappers) s.swappers.reset();
}

std::string EditableStage::Paint(int column, int row, const Brush& brush) {
    return Apply([&](StageDescription& s, char& newPiece) { return PaintOn(s, column, row, brush, newPiece); });
}

std::string EditableStage::Turn(int column, int row) {
    return Apply([&](StageDescription& s, char&) -> std::string {
        if (!Inside(column, row)) return Translatable("that cell is off the grid");
        Cell& c = s.grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
        // PaintOn gives a direction to these two kinds alone, so there is nothing to turn on the
        // others.
        if (c.kind != Cell::Kind::Start && c.kind != Cell::Kind::Push) return Translatable("only a start or a push block turns");
        c.direction = DirectionUtil::RotateClockwise(c.direction);
        return "";
    });
}

std::string EditableStage::SetLevel(int column, int row, int level) {
    return Apply([&](StageDescription& s, char&) -> std::string {
        if (!Inside(column, row)) return Translatable("that cell is off the grid");
        Cell& c = s.grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
        if (c.kind == Cell::Kind::Hole) return Translatable("a hole has no height");
        // Out of range is refused here, whereas the Wall brush stops quietly at MAX_LEVEL.
        if (level < 0 || level > MAX_LEVEL) return Translatable("a level is from 0 to 9");
        c.level = level;
        return "";
    });
}

std::string EditableStage::Resize(int columns, int rows) {
    return Apply([&](StageDescription& s, char&) -> std::string {
        if (columns < 1 || rows < 1 || columns > MAX_SIDE || rows > MAX_SIDE)
            return Translations::Format(Translatable("a grid is {0} to {1} cells on each side"), {"1", std::to_string(MAX_SIDE)});
        // The top left corner stays put. From 5 x 5 to 7 columns by 6 rows, the added row comes
        // with 7 cells and the loop gives the five old rows 2 more each. Pieces cut off entirely
        // are dropped by Apply.
        s.grid.resize(static_cast<std::size_t>(rows), std::vector<Cell>(static_cast<std::size_t>(columns)));
        for (auto& line : s.grid) line.resize(static_cast<std::size_t>(columns));
        s.columns = columns;
        s.rows = rows;
        // Coordinates do not shift, so only a pivot beyond the new right or bottom edge is lost: a
        // pivot in column 6 goes when 6 columns remain, as the last is then 5.
        for (auto& [letter, piece] : s.pieces)
            if (piece.pivot && (piece.pivot->first >= columns || piece.pivot->second >= rows)) piece.pivot.reset();
        return "";
    });
}

std::string EditableStage::SetMoverPath(char letter, const std::vector<Direction>& path, bool loop) {
    return Apply([&](StageDescription& s, char&) -> std::string {
        auto it = s.pieces.find(letter);
        if (it == s.pieces.end() || it->second.type != Piece::Type::Mover) return Translatable("that is not a mover");
        if (path.empty()) return Translatable("a mover's path has at least one step");
        if (path.size() > 64) return Translatable("a mover's path is at most 64 steps");
        it->second.path = path;
        it->second.loop = loop;
        return "";
    });
}

std::string EditableStage::SetSwitchDrives(char letter, const std::vector<char>& drives) {
    return Apply([&](StageDescription& s, char&) -> std::string {
        auto it = s.pieces.find(letter);
        if (it == s.pieces.end() || it->second.type != Piece::Type::Switch) return Translatable("that is not a switch");
        // Every target is tested before the list is replaced as a whole. An empty list passes
        // here, but Check refuses a switch that has one.
        for (char target : drives) {
            auto t = s.pieces.find(target);
            if (t == s.pieces.end() || t->second.type == Piece::Type::Switch) return Translatable("a switch drives movers, barriers and turners");
        }
        it->second.drives = drives;
        return "";
    });
}

std::string EditableStage::SetTurnerPivot(char letter, int column, int row) {
    return Apply([&](StageDescription& s, char&) -> std::string {
        auto it = s.pieces.find(letter);
        if (it == s.pieces.end() || it->second.type != Piece::Type::Turner) return Translatable("that is not a turner");
        // The pivot may be any cell of the grid; it need not belong to the turner.
        if (!Inside(column, row)) return Translatable("the pivot must be on the grid");
        it->second.pivot = std::pair{column, row};
        return "";
    });
}

std::string EditableStage::SetCountdown(char letter, int start, int every) {
    return Apply([&](StageDescription& s, char&) -> std::string {
        if (start < -99 || start > 99 || every < 1 || every > 99) return Translatable("start is -99 to 99 and every 1 to 99");
        // Letter 0 means the one countdown all swappers share; any other letter means that piece's
        // own. The pointer leads into the copy being edited, so it must not be kept after the
        // edit.
        StageDescription::Countdown* countdown = nullptr;
        if (letter == 0 && s.swappers) countdown = &s.swappers->countdown;
        if (auto it = s.pieces.find(letter); it != s.pieces.end() && it->second.type != Piece::Type::Switch)
            countdown = &it->second.countdown;
        if (!countdown) return Translatable("that piece keeps no countdown");
        *countdown = {start, every};
        return "";
    });
}

// An edit of one piece's settings: refused when there is no such piece (of that type, when given).
template <typename Change>
std::string EditableStage::EditPiece(char letter, std::optional<Piece::Type> type, const char* refusal, Change change) {
    // Two refusals are possible: the caller's text when the letter or the type does not match,
    // then whatever change returns for a bad value. Without a type, a piece of any type is
    // accepted.
    return Apply([&](StageDescription& s, char&) -> std::string {
        auto it = s.pieces.find(letter);
        if (it == s.pieces.end() || (type && it->second.type != *type)) return refusal;
        return change(it->second);
    });
}

std::string EditableStage::SetDuration(char letter, float seconds) {
    return EditPiece(letter, std::nullopt, "there is no such piece", [&](Piece& p) -> std::string {
        // Written as the negation of the valid range so that NaN is refused too: it fails every
        // comparison, and a plain test for too small or too large would let it through.
        if (!(seconds >= 0.01f && seconds <= 10)) return Translatable("a move takes 0.01 to 10 seconds");
        p.duration = seconds;
        return "";
    });
}

std::string EditableStage::SetElevation(char letter, float height) {
    return EditPiece(letter, Piece::Type::Barrier, "that is not a barrier", [&](Piece& p) -> std::string {
        // The same form as in SetDuration, so NaN is refused here as well.
        if (!(height >= 0.1f && height <= 20)) return Translatable("a barrier rises 0.1 to 20");
        p.elevation = height;
        return "";
    });
}

// The brush sets the rotation only when it creates a turner; this changes it afterwards.
std::string EditableStage::SetTurnerRotation(char letter, RotationType rotation) {
    return EditPiece(letter, Piece::Type::Turner, "that is not a turner", [&](Piece& p) -> std::string {
        p.rotation = rotation;
        return "";
    });
}

std::string EditableStage::SetSwappersSolid(char colour) {
    return Apply([&](StageDescription& s, char&) -> std::string {
        // Without a swapper cell there are no settings to write to, as DropOrphanPieces has
        // removed them.
        if (!s.swappers) return Translatable("there are no swappers");
        if (colour != 'r' && colour != 'b') return Translatable("red or blue is solid at the start");
        s.swappers->solid = colour;
        return "";
    });
}

std::string EditableStage::Replace(const StageDescription& stage) {
    // Going through Apply makes the whole exchange a single undo step, and pieces that no cell of
    // the new stage uses are dropped.
    return Apply([&](StageDescription& s, char&) -> std::string {
        if (stage.columns < 1 || stage.rows < 1 || stage.columns > MAX_SIDE || stage.rows > MAX_SIDE) return Translatable("that stage does not fit the grid");
        s = stage;
        for (auto& [letter, piece] : s.pieces) piece.cells.clear();
        return "";
    });
}

std::string EditableStage::SetName(const std::string& name) {
    return Apply([&](StageDescription& s, char&) -> std::string {
        // The cut comes before the cleaning, so CleanName gets at most 60 bytes; a shorter name,
        // even an empty one, is passed whole.
        s.name = StageText::CleanName(name.substr(0, 60));
        return "";
    });
}

std::string EditableStage::SetMedals(int moves, int jumps, int silverMoves, int silverJumps, int bronzeMoves, int bronzeJumps) {
    return Apply([&](StageDescription& s, char&) -> std::string {
        // All six are tested before the first is stored, so one bad limit leaves every medal as it
        // was.
        for (int v : {moves, jumps, silverMoves, silverJumps, bronzeMoves, bronzeJumps})
            if (v < 0 || v > 999) return Translatable("a medal limit is from 0 to 999");
        s.moves = moves, s.jumps = jumps;
        s.silverMoves = silverMoves, s.silverJumps = silverJumps;
        s.bronzeMoves = bronzeMoves, s.bronzeJumps = bronzeJumps;
        return "";
    });
}

bool EditableStage::Undo() {
    // The history gets a copy, because stage_ must stay intact when there is nothing to undo.
    // Apply is not used: its Record would clear the redo list and add the undo itself as a step.
    auto back = history_.Undo(stage_);
    if (back) stage_ = std::move(*back);
    return back.has_value();
}

bool EditableStage::Redo() {
    auto forward = history_.Redo(stage_);
    if (forward) stage_ = std::move(*forward);
    return forward.has_value();
}

std::string EditableStage::Text() const { return StageText::Write(stage_); }

std::optional<StageDescription> EditableStage::Check(std::string& error) const {
    // The format cannot even write a switch that drives nothing; say so in the editor's words.
    for (const auto& [letter, piece] : stage_.pieces)
        if (piece.type == Piece::Type::Switch && piece.drives.empty()) {
            error = std::string("switch '") + letter + "' drives nothing: place a mover, barrier or turner for it";
            return std::nullopt;
        }
    auto checked = StageFile::Parse(Text(), "stage", error);
    // The line is one of the written text, which the player never sees: the fault alone is told.
    if (!checked)
        if (std::size_t at = error.find(": "); at != std::string::npos) error = error.substr(at + 2);
    return checked;
}

}  // namespace pobbin
