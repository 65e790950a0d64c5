#pragma once
#include <optional>
#include <string>
#include <vector>

#include "editor/Brush.hpp"
#include "editor/EditHistory.hpp"
#include "stages/StageDescription.hpp"

namespace pobbin {

// A stage as the editor holds it while it is being made: a grid that may lack a start or a goal, or
// hold a piece that cannot play yet. Every edit either changes the stage and can be undone, or is
// refused with a reason the player reads and changes nothing. Check() says whether the stage as it
// stands is one the stage format accepts, with the format's own message when it is not.
class EditableStage {
public:
    static constexpr int MAX_SIDE = 64;
    static constexpr int MAX_LEVEL = 9;

    EditableStage(int columns, int rows);  // every cell a hole
    explicit EditableStage(StageDescription stage);
    static std::optional<EditableStage> FromText(const std::string& text, const std::string& fileName, std::string& error);

    // Each edit answers "" when done, else why it was refused.
    std::string Paint(int column, int row, const Brush& brush);
    std::string Erase(int column, int row) { return Paint(column, row, Brush{PieceKind::Hole}); }
    std::string Turn(int column, int row);  // a start's facing or a push's direction, clockwise
    std::string SetLevel(int column, int row, int level);
    std::string Resize(int columns, int rows);  // grows and shrinks at the right and the near side
    std::string SetMoverPath(char piece, const std::vector<Direction>& path, bool loop);
    std::string SetSwitchDrives(char piece, const std::vector<char>& drives);
    std::string SetTurnerPivot(char piece, int column, int row);
    std::string SetCountdown(char piece, int start, int every);
    // How long a piece's move takes, in seconds (0.01 to 10, as the format reads it).
    std::string SetDuration(char piece, float seconds);
    // How far a barrier rises, in world units (0.1 to 20).
    std::string SetElevation(char piece, float height);
    std::string SetTurnerRotation(char piece, RotationType rotation);
    // The swappers' colour that is solid when the stage starts: 'r' or 'b'.
    std::string SetSwappersSolid(char colour);
    std::string SetName(const std::string& name);
    // The whole stage replaced by another (a pasted code), as one edit that can be undone.
    std::string Replace(const StageDescription& stage);
    std::string SetMedals(int moves, int jumps, int silverMoves, int silverJumps, int bronzeMoves, int bronzeJumps);

    bool Undo();
    bool Redo();
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }

    const StageDescription& stage() const { return stage_; }
    int columns() const { return stage_.columns; }
    int rows() const { return stage_.rows; }
    bool Inside(int column, int row) const { return column >= 0 && row >= 0 && column < columns() && row < rows(); }
    // The letter the last new mover, barrier, turner or switch got (0 before any), for the next cells.
    char lastPiece() const { return lastPiece_; }

    std::string Text() const;
    // The stage as the format reads it, or nothing and the format's message.
    std::optional<StageDescription> Check(std::string& error) const;

private:
    using Cell = StageDescription::Cell;
    using Piece = StageDescription::Piece;

    Cell& At(int column, int row) { return stage_.grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]; }
    // Runs an edit on a copy; keeps it (and the stage before it for undo) only when it was allowed
    // and changed something.
    template <typename Edit>
    std::string Apply(Edit edit);
    template <typename Change>
    std::string EditPiece(char letter, std::optional<Piece::Type> type, const char* refusal, Change change);
    static std::string PaintOn(StageDescription& s, int column, int row, const Brush& brush, char& newPiece);
    static void DropOrphanPieces(StageDescription& s);

    StageDescription stage_;
    EditHistory history_;
    char lastPiece_ = 0;
};

}  // namespace pobbin
