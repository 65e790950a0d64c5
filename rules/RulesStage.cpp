#include "rules/RulesStage.hpp"

#include <cmath>

namespace pobbin::rules {

Direction Rotate(Direction d, Rotation r) {
    int turn = r == Rotation::Clockwise ? 1 : r == Rotation::CounterClockwise ? 3 : 2;
    return static_cast<Direction>((static_cast<int>(d) + turn) % 4);
}

const char* DirectionName(Direction d) {
    switch (d) {
        case Direction::Right: return "Right";
        case Direction::Down: return "Down";
        case Direction::Left: return "Left";
        default: return "Up";
    }
}

namespace {
int Allowance(Medal m, int gold, int silverExtra, int bronzeExtra) {
    switch (m) {
        case Medal::Gold: return gold;
        case Medal::Silver: return gold + silverExtra;
        case Medal::Bronze: return gold + silverExtra + bronzeExtra;
        default: return -1;
    }
}
}  // namespace

int Limits::StepsAllowed(Medal m) const { return Allowance(m, moves, silverMoves, bronzeMoves); }
int Limits::JumpsAllowed(Medal m) const { return Allowance(m, jumps, silverJumps, bronzeJumps); }

int RulesStage::ColumnOf(double x) const { return static_cast<int>(std::lround(x / 2)); }
int RulesStage::RowOf(double z) const { return rows - 1 - static_cast<int>(std::lround(z / 2)); }

}  // namespace pobbin::rules
