#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "editor/Brush.hpp"
#include "editor/EditableStage.hpp"
#include "editor/MedalRule.hpp"
#include "platform/ui/TextMessage.hpp"

namespace pobbin {

// The editor's state for the whole run: the stage, where the cursor stands, the piece in hand and the
// view. It outlives the editor's scene, so a test play comes back to the editor as it was left.
struct EditorSession {
    static constexpr int START_SIDE = 7;

    EditableStage stage{START_SIDE, START_SIDE};
    int column = 0, row = 0;   // the cursor's cell
    std::size_t palette = 1;   // index into ALL_PIECE_KINDS: ground first
    Brush brush;               // the settings of the piece in hand (its kind follows `palette`)
    bool topView = false;      // the flat view from above instead of the stage camera's
    std::string savedName;     // its name among the player's own stages, once saved
    MedalRule medalRule;
    TextMessage said;          // the last thing the editor told the player, shown in the player's language
    std::string message;       // the same in English, as the log and a terminal read it
    bool pathStarted = false;  // a path has been drawn since the last mover was made
    bool newPiece = false;     // the next piece cell starts a piece of its own (N)
    char wiring = 0;           // the switch whose pieces W adds and takes away
    std::shared_ptr<const StageDescription> playing;  // the stage of the test play under way

    void Tell(TextMessage what) {
        message = what.Render(nullptr);
        said = std::move(what);
    }

    PieceKind kind() const { return ALL_PIECE_KINDS[palette % ALL_PIECE_KINDS.size()]; }
    Brush BrushInHand() const {
        Brush b = brush;
        b.kind = kind();
        // Cells of a mover, barrier or turner join the last one made; a switch is always a new one.
        if (b.kind != PieceKind::Switch && !newPiece) b.piece = stage.lastPiece();
        return b;
    }
};

}  // namespace pobbin
