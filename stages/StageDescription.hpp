#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Direction.hpp"

namespace pobbin {

// What a stage file says, checked and ready to be built into a stage scene. Rows are as written:
// row 0 is the top line of the grid, the far side of the stage (+z); columns run left to right (+x).
struct StageDescription {
    struct Cell {
        enum class Kind { Hole, Ground, Start, Goal, Push, Spin, Warp, Break, Swapper, Door, Piece };
        Kind kind = Kind::Hole;
        int level = 0;                     // ground height in levels of one cell (2 world units)
        Direction direction = Direction::Up;  // start facing, push direction
        int force = 1;                     // push force 1..3
        RotationType rotation = RotationType::Clockwise;  // spin blocks
        char colour = 0;                   // warp 'r' 'g' 'b'; swapper 'r' 'b'
        char piece = 0;                    // the letter of a declared piece
        int pickable = 0;                  // 0 none, 1 a pickable above the cell, 2 one bobbing the other way
    };

    struct Countdown {
        int startingCount = 1;
        int cooldown = 1;
    };

    struct Piece {
        enum class Type { Mover, Barrier, Turner, Switch };
        Type type = Type::Mover;
        char letter = 0;
        int line = 0;
        float duration = 0.3f;
        Countdown countdown;                 // movers, barriers, turners (not switches)
        bool driven = false;                 // named by a switch: the switch drives it, not a countdown
        std::vector<Direction> path;         // movers
        bool loop = false;                   // movers
        float elevation = 2.0f;              // barriers: how far they rise (world units)
        RotationType rotation = RotationType::Clockwise;  // turners
        std::optional<std::pair<int, int>> pivot;          // turners: [column, row]
        std::vector<char> drives;            // switches: the pieces they drive
        std::vector<std::pair<int, int>> cells;            // [column, row] of every cell with the letter
    };

    struct Swappers {
        char solid = 'r';  // the colour solid when the stage starts
        Countdown countdown;
    };

    std::string fileName;
    std::string name;
    int moves = 0, jumps = 0;
    int silverMoves = 2, silverJumps = 1;
    int bronzeMoves = 3, bronzeJumps = 2;
    std::string best;  // the best known solution, replayed by the tests
    bool bypassPattern = false;
    std::string tutorial;

    int columns = 0;
    int rows = 0;
    std::vector<std::vector<Cell>> grid;  // [row][column]
    std::map<char, Piece> pieces;
    std::optional<Swappers> swappers;

    const Cell& At(int column, int row) const { return grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]; }
    // World position of a cell's centre at its ground top.
    Vector3 CellPosition(int column, int row, int level = 0) const {
        return {column * 2.0f, level * 2.0f, (rows - 1 - row) * 2.0f};
    }
    std::pair<int, int> FindStart() const;
    std::pair<int, int> FindGoal() const;
    int PickableCount() const;
};

}  // namespace pobbin
