#pragma once
#include <array>

#include "core/Direction.hpp"

namespace pobbin {

// Every piece the palette offers, one for each thing the stage format can hold in a cell.
enum class PieceKind {
    Hole, Ground, Wall, Start, Goal, Push, Spin, Warp, Break, Swapper, Door, Pickable, Mover, Barrier, Turner, Switch
};

inline constexpr std::array<PieceKind, 16> ALL_PIECE_KINDS = {
    PieceKind::Hole, PieceKind::Ground, PieceKind::Wall,    PieceKind::Start,  PieceKind::Goal,   PieceKind::Push,
    PieceKind::Spin, PieceKind::Warp,   PieceKind::Break,   PieceKind::Swapper, PieceKind::Door,  PieceKind::Pickable,
    PieceKind::Mover, PieceKind::Barrier, PieceKind::Turner, PieceKind::Switch};

// What a click of the editor puts on a cell: a kind and the settings that kind takes.
struct Brush {
    PieceKind kind = PieceKind::Ground;
    Direction direction = Direction::Up;               // start facing, push direction
    int force = 1;                                     // push 1..3
    RotationType rotation = RotationType::Clockwise;   // spin blocks and turners
    char colour = 'r';                                 // warps 'r' 'g' 'b', swappers 'r' 'b'
    int phase = 1;                                     // pickables: 1, or 2 to bob the other way
    char piece = 0;                                    // the piece a mover/barrier/turner/switch cell joins; 0 a new one
};

const char* PieceKindName(PieceKind kind);

}  // namespace pobbin
