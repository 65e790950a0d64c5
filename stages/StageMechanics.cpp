/*
 * Lists the mechanics a parsed stage contains, without repeats and in one fixed order. Names found
 * in cells and declared pieces are gathered in a set, then read out in the order of
 * AllStageMechanics. A name absent from that list would be dropped silently, so a new mechanic
 * belongs both there and where names are gathered.
 */
#include "stages/StageMechanics.hpp"

#include <algorithm>
#include <set>

namespace pobbin {

namespace {
using Kind = StageDescription::Cell::Kind;
using PieceType = StageDescription::Piece::Type;

const char* CellMechanic(Kind kind) {
    switch (kind) {
        case Kind::Push: return "push";
        case Kind::Spin: return "spin";
        case Kind::Warp: return "warp";
        case Kind::Break: return "crumble";
        case Kind::Swapper: return "swapper";
        case Kind::Door: return "door";
        default: return nullptr;
    }
}

const char* PieceMechanic(PieceType type) {
    switch (type) {
        case PieceType::Mover: return "mover";
        case PieceType::Barrier: return "barrier";
        case PieceType::Turner: return "turner";
        case PieceType::Switch: return "switch";
    }
    // The caller builds a std::string from this result, which must not be null, so a new piece
    // type needs its own case above.
    return nullptr;
}
}  // namespace

const std::vector<std::string>& AllStageMechanics() {
    static const std::vector<std::string> ALL = {"push",     "spin",  "warp",   "crumble", "swapper", "door",
                                                 "pickable", "mover", "barrier", "turner", "switch",  "countdown"};
    return ALL;
}

std::vector<std::string> StageMechanics(const StageDescription& stage) {
    std::set<std::string> used;
    for (const auto& row : stage.grid)
        for (const auto& cell : row) {
            if (const char* name = CellMechanic(cell.kind)) used.insert(name);
            // Independent of the cell's kind, so one cell can add two names.
            if (cell.pickable > 0) used.insert("pickable");
        }
    for (const auto& [letter, piece] : stage.pieces) {
        used.insert(PieceMechanic(piece.type));
        // A piece kept on a beat other than every turn from the first makes the count matter.
        if (piece.type != PieceType::Switch && !piece.driven && (piece.countdown.startingCount > 0 || piece.countdown.cooldown > 1))
            used.insert("countdown");
    }
    std::vector<std::string> ordered;
    for (const std::string& name : AllStageMechanics())
        if (used.count(name)) ordered.push_back(name);
    return ordered;
}

}  // namespace pobbin
