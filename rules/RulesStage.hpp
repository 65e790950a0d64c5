#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pobbin::rules {

// The rules keep their own small vocabulary so they build without the engine: the same numbering as
// the game's directions and rotations, so a cast converts between them.
enum class Direction : std::int8_t { Up = 0, Right = 1, Down = 2, Left = 3 };
enum class Rotation : std::int8_t { Clockwise = 0, CounterClockwise = 1, Flip = 2 };
enum class Medal : std::int8_t { None = 0, Bronze = 1, Silver = 2, Gold = 3 };

struct Point {
    double x = 0, y = 0, z = 0;  // world units: a cell is 2 wide, a level 2 high
};

// The quarter turns clockwise (seen from above) a rotation makes: 1, 2 or 3.
int Quarters(Rotation r);
Direction Rotate(Direction d, Rotation r);
// A point turned `quarters` quarter turns clockwise seen from above about a pivot: +z turns to +x.
Point TurnAbout(const Point& p, const Point& pivot, int quarters);
const char* DirectionName(Direction d);

// A cube the hero can stand on or bump into, in the order the stage builds them (where two cubes
// would answer a ray equally, the first built wins, as in the scene).
struct Block {
    enum class Kind : std::uint8_t { Ground, Push, Spin, Warp, Break, Swapper, PieceCell };
    Kind kind = Kind::Ground;
    int column = 0, row = 0, level = 0;
    Point centre;                   // at the start of the stage
    Direction direction = Direction::Up;  // push
    int force = 1;                  // push
    Rotation rotation = Rotation::Clockwise;  // spin
    int partner = -1;               // warp: the other block of the pair
    bool red = false;               // swapper colour
    int piece = -1;                 // piece cell: index into RulesStage::pieces
    int flag = -1;                  // break and warp blocks: their slot in StageState::flags
};

struct Countdown {
    int start = 1;
    int every = 1;
};

struct Piece {
    enum class Type : std::uint8_t { Mover, Barrier, Turner, Switch };
    Type type = Type::Mover;
    char letter = 0;
    std::vector<int> blocks;        // its cells, indices into RulesStage::blocks
    bool driven = false;            // a switch drives it, not a countdown
    Countdown countdown;
    std::vector<Point> path;        // mover: its resting places, the first where it starts
    bool loop = false;
    double elevation = 2;           // barrier
    bool startsUp = false;          // barrier
    Rotation rotation = Rotation::Clockwise;  // turner
    Point pivot;                    // turner
    std::vector<int> drives;        // switch: indices of the pieces it drives
};

struct Limits {
    int moves = 0, jumps = 0;
    int silverMoves = 2, silverJumps = 1;
    int bronzeMoves = 3, bronzeJumps = 2;
    int StepsAllowed(Medal m) const;
    int JumpsAllowed(Medal m) const;
    // The medal once a step (or a jump) brings its count to `count`: one place lower each time a
    // count passes what the medal held allows.
    Medal AfterCount(Medal m, bool jump, int count) const;
};

// Everything about a stage that never changes while it is played: its cubes, pieces, items, goal and
// limits. Built once from a stage file (see stages/StageRules); StageState holds what changes.
struct RulesStage {
    int columns = 0, rows = 0;
    std::vector<Block> blocks;
    std::vector<Piece> pieces;
    std::vector<int> lateOrder;     // pieces answering the end of a turn, in the scene's order
    std::vector<Point> pickables;   // each item's cell top
    std::vector<Point> doors;       // each door's cell top
    Point goal;                     // the goal's cell top
    int startColumn = 0, startRow = 0, startLevel = 0;
    Direction startFacing = Direction::Up;
    bool hasSwappers = false;
    bool redSolidAtStart = true;
    Countdown swapCountdown;
    int flagCount = 0;              // break and warp blocks
    Limits limits;
    bool jumpAllowed = true;

    // Which blocks a ray at a cell can meet, so a turn asks a few blocks, not all: the fixed ones by
    // the cell they stand on (world x / 2, world z / 2), in build order, and every block that moves or
    // stands off the grid in a list of its own. Built by IndexBlocks() once the blocks are laid out;
    // with no index the geometry asks every block.
    std::vector<std::vector<int>> cellBlocks;  // [zCell * columns + xCell]
    std::vector<int> movingBlocks;
    void IndexBlocks();

    Point CellTop(int column, int row, int level) const {
        return {column * 2.0, level * 2.0, (rows - 1 - row) * 2.0};
    }
    int ColumnOf(double x) const;
    int RowOf(double z) const;
};

}  // namespace pobbin::rules
