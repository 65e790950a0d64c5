/*
 * Draws a random stage as cell codes and piece lines, then prints them as stage text. The
 * constructor does all the drawing: terrain first, then each mechanic on cells that used_ still
 * shows as free, with letters handed out in turn. ClearUnreached() may then thin the ground before
 * Grid() writes the result. All choices come from the one generator passed in, so adding, removing
 * or moving a draw changes the choices after it.
 */
#include "stages/StageSketch.hpp"

#include <algorithm>

namespace pobbin {

namespace {
// These four tables share one index: 0 up, 1 right, 2 down, 3 left. Index 1 gives '>', 'R' and a
// step of one column; up lowers the row, since row 0 is the far row.
constexpr const char* DIRECTIONS = "^>v<";
constexpr const char* PATH_LETTERS = "URDL";
constexpr int STEP_COLUMN[4] = {0, 1, 0, -1};
constexpr int STEP_ROW[4] = {-1, 0, 1, 0};
// Bounds the random probing, so a crowded grid makes a placement give up instead of looping
// forever.
constexpr int SPOT_TRIES = 40;
}  // namespace

const std::set<std::string>& StageSketch::KnownMechanics() {
    static const std::set<std::string> names = {"push",     "spin",  "warp",    "crumble", "swapper", "door",
                                                "pickable", "mover", "barrier", "turner",  "switch",  "countdown"};
    return names;
}

StageSketch::StageSketch(const std::vector<std::string>& mechanics, rules::SplitMix& random) : random_(random) {
    columns_ = random_.Between(5, 7);
    rows_ = random_.Between(5, 8);
    cells_.assign(static_cast<std::size_t>(rows_), std::vector<std::string>(static_cast<std::size_t>(columns_), "."));
    used_.assign(static_cast<std::size_t>(rows_), std::vector<bool>(static_cast<std::size_t>(columns_), false));
    // Must come before any mechanic, as it overwrites the whole grid and reserves the start and
    // goal cells.
    Terrain();
    const bool countdown = std::find(mechanics.begin(), mechanics.end(), "countdown") != mechanics.end();
    std::vector<std::string> order = mechanics;
    // A switch needs something to drive, a door an item to open it: those come with it.
    for (const std::string& m : mechanics) {
        // The additions go to the copy, because growing the list being looped over would
        // invalidate the loop. The search looks in the copy too, so a repeated "switch" brings in
        // one barrier.
        if (m == "switch" && std::find(order.begin(), order.end(), "barrier") == order.end()) order.push_back("barrier");
        if (m == "door" && std::find(order.begin(), order.end(), "pickable") == order.end()) order.push_back("pickable");
    }
    const bool driven = std::find(order.begin(), order.end(), "switch") != order.end();
    for (const std::string& m : order) {
        // Neither has a placement of its own: PlaceBarrier() writes the switch with the barrier it
        // drives, and "countdown" changes the beat of other pieces. Asking for just "switch" gives
        // the order switch, barrier, and the barrier step places both.
        if (m == "switch" || m == "countdown") continue;
        if (m == "barrier") {
            PlaceBarrier(countdown, driven);
        } else {
            Place(m, countdown);
        }
    }
    // A countdown asked for alone still needs a piece to keep it.
    if (countdown && pieces_.empty()) PlaceBarrier(true, false);
}

void StageSketch::Terrain() {
    const double holes = 0.15 + 0.25 * random_.Uniform(), walls = 0.12 * random_.Uniform();
    for (auto& row : cells_)
        for (auto& cell : row) {
            // One roll is held against stacked shares. With holes 0.3 and walls 0.1, a roll of 0.2
            // is a hole, 0.35 a wall and 0.5 ground.
            const double roll = random_.Uniform();
            cell = roll < holes ? "~" : roll < holes + walls ? "#" : ".";
        }
    // The start is on the last row and the goal on row 0; with five rows or more they cannot meet.
    start_ = {random_.Between(0, columns_ - 1), rows_ - 1};
    goal_ = {random_.Between(0, columns_ - 1), 0};
    At(start_) = "S^";
    At(goal_) = "G";
    used_[static_cast<std::size_t>(start_.row)][static_cast<std::size_t>(start_.column)] = true;
    used_[static_cast<std::size_t>(goal_.row)][static_cast<std::size_t>(goal_.column)] = true;
}

// The bounds are tested before used_ is read, so callers may ask about spots off the grid, such as
// a neighbour of an edge cell.
bool StageSketch::Free(Spot s) const {
    return s.column >= 0 && s.row >= 0 && s.column < columns_ && s.row < rows_ &&
           !used_[static_cast<std::size_t>(s.row)][static_cast<std::size_t>(s.column)];
}

// A cell no mechanic holds yet, turned to ground when wantGround; false when none is found.
bool StageSketch::FreeSpot(Spot& s, bool wantGround) {
    for (int i = 0; i < SPOT_TRIES; ++i) {
        s = {random_.Between(0, columns_ - 1), random_.Between(0, rows_ - 1)};
        if (!Free(s)) continue;
        // The cell is reserved at once and stays so even if the caller then gives up on it. After
        // a false return, s holds just the last cell probed and must not be used.
        used_[static_cast<std::size_t>(s.row)][static_cast<std::size_t>(s.column)] = true;
        if (wantGround) At(s) = ".";
        return true;
    }
    return false;
}

// Without a countdown the piece acts every turn from the first. With one, "every" is 2 or 3, so
// the beat always differs from that.
std::string StageSketch::Countdown(bool countdown) {
    if (!countdown) return " start=0 every=1";
    return " start=" + std::to_string(random_.Between(0, 2)) + " every=" + std::to_string(random_.Between(2, 3));
}

void StageSketch::Place(const std::string& mechanic, bool countdown) {
    Spot s;
    if (mechanic == "mover") return PlaceMover(countdown);
    if (mechanic == "turner") return PlaceTurner(countdown);
    if (mechanic == "warp") {
        Spot other;
        // Both cells must be found before either is written, since a warp needs a partner of its
        // colour; otherwise they remain ground.
        if (FreeSpot(s) && FreeSpot(other)) At(s) = "Wr", At(other) = "Wr";
        return;
    }
    const int count = mechanic == "crumble" || mechanic == "swapper" ? random_.Between(2, 5) : random_.Between(1, 2);
    // Stops early when no free cell turns up, so fewer than count may be placed.
    for (int i = 0; i < count && FreeSpot(s); ++i) {
        if (mechanic == "push") {
            At(s) = std::string("P") + DIRECTIONS[random_.Between(0, 3)] + std::to_string(random_.Between(1, 2));
        } else if (mechanic == "spin") {
            At(s) = std::string("T") + "caf"[random_.Between(0, 2)];
        } else if (mechanic == "crumble") {
            At(s) = "B";
        } else if (mechanic == "swapper") {
            At(s) = random_.Chance(0.5) ? "Cr" : "Cb";
        } else if (mechanic == "pickable") {
            At(s) = "*";
        } else if (mechanic == "door") {
            // Before the goal, so the items open the way.
            Spot door{goal_.column, goal_.row + 1};
            // With the goal at column 3, row 0 the door goes to column 3, row 1. If that cell is
            // taken, the door stays on the random one. The return keeps it to one door per call.
            if (Free(door)) s = door, used_[static_cast<std::size_t>(door.row)][static_cast<std::size_t>(door.column)] = true;
            At(s) = "D";
            return;
        }
    }
    // One swapper line governs all swapper blocks, so a second call adds blocks but no second
    // line.
    if (mechanic == "swapper" && swapper_.empty())
        swapper_.push_back(std::string("swapper solid=") + (random_.Chance(0.5) ? "red" : "blue") +
                           (countdown ? " start=1 every=2" : " start=0 every=1"));
}

// A raft on a line of holes it rides back and forth along.
void StageSketch::PlaceMover(bool countdown) {
    Spot s;
    for (int i = 0; i < SPOT_TRIES; ++i) {
        // The terrain is kept here because this try may still be rejected; the letter is written
        // over it once the line is known to fit.
        if (!FreeSpot(s, false)) return;
        const int d = random_.Between(0, 3), length = random_.Between(1, 3);
        Spot end{s.column + STEP_COLUMN[d] * length, s.row + STEP_ROW[d] * length};
        if (end.column < 0 || end.row < 0 || end.column >= columns_ || end.row >= rows_) continue;
        bool clear = true;
        // Counting starts at 1: the raft's own cell was just reserved by FreeSpot() and would fail
        // the test. From row 4 going up with length 3, rows 3, 2 and 1 are checked.
        for (int k = 1; k <= length; ++k) clear = clear && Free({s.column + STEP_COLUMN[d] * k, s.row + STEP_ROW[d] * k});
        if (!clear) continue;
        // Holes are written only after the whole line has passed, so a rejected line leaves the
        // terrain unchanged. Reserving them keeps later mechanics off the route.
        for (int k = 1; k <= length; ++k) {
            Spot on{s.column + STEP_COLUMN[d] * k, s.row + STEP_ROW[d] * k};
            At(on) = "~";
            used_[static_cast<std::size_t>(on.row)][static_cast<std::size_t>(on.column)] = true;
        }
        const char letter = NextLetter();
        At(s) = std::string(1, letter);
        // The route is one letter repeated: right with length 3 gives "path=RRR".
        pieces_.push_back(std::string("mover ") + letter + " path=" + std::string(static_cast<std::size_t>(length), PATH_LETTERS[d]) +
                          " loop=no duration=0.4" + Countdown(countdown));
        return;
    }
}

// Two cells turning about the first.
void StageSketch::PlaceTurner(bool countdown) {
    Spot pivot;
    if (!FreeSpot(pivot, false)) return;
    const int d = random_.Between(0, 3);
    Spot arm{pivot.column + STEP_COLUMN[d], pivot.row + STEP_ROW[d]};
    // There is one try only; with no free neighbour on the drawn side, no turner is placed.
    if (!Free(arm)) return;
    used_[static_cast<std::size_t>(arm.row)][static_cast<std::size_t>(arm.column)] = true;
    const char letter = NextLetter();
    // The shared letter makes both cells one piece. A pivot at column 2, row 3 with direction 1
    // puts the arm at column 3, row 3 and writes "pivot=2,3".
    At(pivot) = std::string(1, letter);
    At(arm) = std::string(1, letter);
    static const char* ROTATIONS[] = {"cw", "ccw", "flip"};
    pieces_.push_back(std::string("turner ") + letter + " rotation=" + ROTATIONS[random_.Between(0, 2)] + " pivot=" +
                      std::to_string(pivot.column) + "," + std::to_string(pivot.row) + " duration=0.4" +
                      Countdown(countdown));
}

void StageSketch::PlaceBarrier(bool countdown, bool driven) {
    Spot s;
    if (!FreeSpot(s)) return;
    const char letter = NextLetter();
    At(s) = std::string(1, letter);
    // A barrier without a switch needs a beat of its own. Its plain form starts raised, at -1, and
    // moves every turn.
    if (!driven) {
        pieces_.push_back(std::string("barrier ") + letter + " elevation=2 duration=0.3" +
                          (countdown ? Countdown(true) : " start=-1 every=1"));
        return;
    }
    // A driven barrier is written without "every", because the switch moves it. Its start only
    // says whether it begins raised (-1) or lowered (0).
    pieces_.push_back(std::string("barrier ") + letter + " elevation=2 duration=0.3 start=" + (random_.Chance(0.6) ? "-1" : "0"));
    Spot sw;
    if (!FreeSpot(sw)) return;
    const char switchLetter = NextLetter();
    At(sw) = std::string(1, switchLetter);
    // The letters follow each other, so a first barrier a gets "switch b drives=a".
    pieces_.push_back(std::string("switch ") + switchLetter + " drives=" + letter);
}

int StageSketch::ClearUnreached(const std::set<int>& reached) {
    int cleared = 0;
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < columns_; ++c) {
            std::string& cell = At({c, r});
            // Just "." cells are cleared; starts, items and piece letters stay even when
            // unreached. Column 3, row 2 has the key 3 * 256 + 2 = 770, which is unique while
            // there are fewer than 256 rows.
            if (cell != "." || reached.count(c * 256 + r)) continue;
            cell = "~";
            ++cleared;
        }
    return cleared;
}

std::string StageSketch::Grid() const {
    std::string text = "grid\n";
    for (const auto& row : cells_) {
        std::string line = " ";
        for (const auto& cell : row) {
            line += " " + cell;
            // Pads codes to three characters so the columns line up. The test keeps the unsigned
            // subtraction from wrapping on a longer code.
            line.append(cell.size() < 3 ? 3 - cell.size() : 0, ' ');
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        text += line + "\n";
    }
    text += "end\n";
    for (const std::string& p : pieces_) text += p + "\n";
    for (const std::string& s : swapper_) text += s + "\n";
    return text;
}

}  // namespace pobbin
