/*
 * Turns directions and points by quarter turns, finds the medal a count still earns, and converts
 * world positions to cells. IndexBlocks sorts block numbers into one list per cell and one list
 * for the rest, so it must run after columns, rows and blocks are set, and again if they change.
 */
#include "rules/RulesStage.hpp"

#include <algorithm>
#include <cmath>

namespace pobbin::rules {

int Quarters(Rotation r) { return r == Rotation::Clockwise ? 1 : r == Rotation::CounterClockwise ? 3 : 2; }

// Works because directions are numbered clockwise: Left (3) turned clockwise gives (3 + 1) % 4 =
// 0, Up.
Direction Rotate(Direction d, Rotation r) { return static_cast<Direction>((static_cast<int>(d) + Quarters(r)) % 4); }

Point TurnAbout(const Point& p, const Point& pivot, int quarters) {
    double dx = p.x - pivot.x, dz = p.z - pivot.z;
    // The double remainder brings negative counts into 0 to 3, so -1 turns three times.
    for (int q = 0; q < (quarters % 4 + 4) % 4; ++q) {
        double t = dx;
        dx = dz;
        dz = -t;
    }
    return {pivot.x + dx, p.y, pivot.z + dz};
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
// Extras add up downwards: a gold of 10 with extras 2 and 3 allows 12 for silver and 15 for
// bronze.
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

Medal Limits::AfterCount(Medal m, bool jump, int count) const {
    if (m == Medal::None) return m;
    const int allowance = jump ? JumpsAllowed(m) : StepsAllowed(m);
    // Drops at most one place per call, even when the count is past two allowances.
    return allowance >= 0 && allowance < count ? static_cast<Medal>(static_cast<int>(m) - 1) : m;
}

void RulesStage::IndexBlocks() {
    cellBlocks.assign(static_cast<std::size_t>(std::max(0, columns * rows)), {});
    movingBlocks.clear();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Block& b = blocks[i];
        const long xCell = std::lround(b.centre.x / 2), zCell = std::lround(b.centre.z / 2);
        const bool onGrid = std::fabs(b.centre.x - 2.0 * static_cast<double>(xCell)) < 1e-6 &&
                            std::fabs(b.centre.z - 2.0 * static_cast<double>(zCell)) < 1e-6 && xCell >= 0 && zCell >= 0 &&
                            xCell < columns && zCell < rows;
        // A piece's cells go here even when they start on the grid, since their centres can change
        // in play.
        if (b.piece >= 0 || !onGrid) {
            movingBlocks.push_back(static_cast<int>(i));
        } else {
            cellBlocks[static_cast<std::size_t>(zCell * columns + xCell)].push_back(static_cast<int>(i));
        }
    }
}

int RulesStage::ColumnOf(double x) const { return static_cast<int>(std::lround(x / 2)); }
// Rows run against z: with 5 rows, z = 0 is row 4.
int RulesStage::RowOf(double z) const { return rows - 1 - static_cast<int>(std::lround(z / 2)); }

}  // namespace pobbin::rules
