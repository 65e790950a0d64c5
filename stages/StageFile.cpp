/*
 * Reads the text form of a stage into a StageDescription and checks that it can be built. Parse
 * splits the text into lines, then Reader::Run goes through them once and collects settings, grid
 * and piece declarations. Rules that need the whole file wait until then: CheckCells counts the
 * special cells and gives each piece its cells, and CheckPieces, which depends on those cells and
 * on the row count, checks the pieces last. A fault at any depth is thrown by Fail with its line
 * number and caught in Parse, so the first fault ends the reading and no half-read stage gets out.
 */
#include "stages/StageFile.hpp"

#include <charconv>
#include <cmath>
#include <set>
#include <sstream>
#include <vector>

#include "platform/Excerpt.hpp"
#include "platform/Storage.hpp"

namespace pobbin {

namespace {

using Cell = StageDescription::Cell;
using Piece = StageDescription::Piece;

// Limits both the columns and the rows of a grid, and with them the largest pivot index, 63.
constexpr int MAX_SIDE = 64;
// A full 64 x 64 grid of the longest codes with comments is well under this.
constexpr std::size_t MAX_FILE_BYTES = 1u << 20;

// Thrown inside the reader only; Parse turns it into the message the designer sees.
struct StageError {
    // Counted from 1, as an editor shows it.
    int line;
    std::string message;
};

// The noreturn mark is what lets functions such as ToBool end in a call to Fail without a return
// value.
[[noreturn]] void Fail(int line, std::string message) { throw StageError{line, std::move(message)}; }

// Text from the file as a message shows it: short, and with nothing a terminal would obey.
std::string Quote(std::string_view text) { return "'" + Excerpt(text) + "'"; }

std::string StripComment(std::string_view line) {
    std::size_t cut = line.find("//");
    // Without a comment cut is npos, and substr then keeps the whole line.
    std::string s(line.substr(0, cut));
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
    // The carriage return of a Windows line ending goes too; otherwise it would stay at the end of
    // a stage name, which is cut from the line and not from its words.
    return s;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Reads the whole text or fails: "12x" leaves the x unread, and a number too large for int is
// reported as not being a whole number. Both limits are included. A minus sign is read, a plus
// sign is not.
int ToInt(const std::string& text, int line, const std::string& what, int lo, int hi) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size()) Fail(line, what + " must be a whole number, not " + Quote(text));
    if (value < lo || value > hi)
        Fail(line, what + " must be from " + std::to_string(lo) + " to " + std::to_string(hi) + ", not " + Excerpt(text));
    return value;
}

float ToFloat(const std::string& text, int line, const std::string& what, float lo, float hi) {
    float value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // std::from_chars also reads "inf" and "nan". A NaN would pass the range check below, because
    // both of its comparisons are false.
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value))
        Fail(line, what + " must be a number, not " + Quote(text));
    if (value < lo || value > hi) Fail(line, what + " is out of range (" + Excerpt(text) + ")");
    return value;
}

bool ToBool(const std::string& text, int line, const std::string& what) {
    if (text == "yes" || text == "true") return true;
    if (text == "no" || text == "false") return false;
    Fail(line, what + " must be yes or no, not " + Quote(text));
}

// Takes arrows and letters alike, so a grid may say P> or PR and a mover's path RRD or >>v.
std::optional<Direction> ArrowDirection(char c) {
    switch (c) {
        case '^': case 'U': return Direction::Up;
        case '>': case 'R': return Direction::Right;
        case 'v': case 'D': return Direction::Down;
        case '<': case 'L': return Direction::Left;
        default: return std::nullopt;
    }
}

// Short and long forms are both taken wherever a rotation is read, so Tccw in the grid means the
// same as Ta.
std::optional<RotationType> RotationCode(std::string_view s) {
    if (s == "c" || s == "cw") return RotationType::Clockwise;
    if (s == "a" || s == "ccw") return RotationType::CounterClockwise;
    if (s == "f" || s == "flip") return RotationType::Flip;
    return std::nullopt;
}

// One grid token; the level suffix "@N" may follow any ground-bearing token.
Cell ParseToken(const std::string& tokenIn, int line) {
    std::string token = tokenIn;
    Cell cell;
    // The level is cut off first and the pickable mark second, so the mark has to stand before the
    // @: "P>2*@3" is a push block of force 2 on level 3 with a pickable above it.
    if (std::size_t at = token.find('@'); at != std::string::npos) {
        cell.level = ToInt(token.substr(at + 1), line, "the level after @ in " + Quote(tokenIn), 0, 9);
        token = token.substr(0, at);
    }
    // A lone * or + is left whole, because it is a cell code of its own: plain ground with a
    // pickable.
    if (!token.empty() && (token.back() == '*' || token.back() == '+') && token.size() > 1) {
        cell.pickable = token.back() == '*' ? 1 : 2;
        token.pop_back();
    }
    auto unknown = [&] { Fail(line, "unknown cell code " + Quote(tokenIn)); };
    if (token.empty()) unknown();
    char k = token[0];
    std::string rest = token.substr(1);
    if (token == "~") return cell;
    if (token == "*" || token == "+") {
        cell.kind = Cell::Kind::Ground;
        cell.pickable = token == "*" ? 1 : 2;
        return cell;
    }
    if (token == ".") {
        cell.kind = Cell::Kind::Ground;
        return cell;
    }
    if (token == "#") {
        cell.kind = Cell::Kind::Ground;
        // Adds to a level given by a suffix: "#" is ground at level 1 and "#@2" at level 3.
        cell.level += 1;
        return cell;
    }
    if (token.size() == 1 && k >= '0' && k <= '9') {
        cell.kind = Cell::Kind::Ground;
        cell.level = k - '0';
        return cell;
    }
    // Lower-case letters belong to declared pieces and upper-case ones to the built-in codes
    // below, so the two cannot clash. Whether the letter is declared is checked in CheckCells,
    // once the whole file has been read.
    if (k >= 'a' && k <= 'z' && rest.empty()) {
        cell.kind = Cell::Kind::Piece;
        cell.piece = k;
        return cell;
    }
    switch (k) {
        case 'S': {
            auto d = rest.size() == 1 ? ArrowDirection(rest[0]) : std::nullopt;
            if (!d) Fail(line, "a start needs a facing (S^ S> Sv S<), not " + Quote(tokenIn));
            cell.kind = Cell::Kind::Start;
            cell.direction = *d;
            return cell;
        }
        case 'G':
            if (!rest.empty()) unknown();
            cell.kind = Cell::Kind::Goal;
            return cell;
        case 'P': {
            auto d = !rest.empty() ? ArrowDirection(rest[0]) : std::nullopt;
            if (!d) Fail(line, "a push block needs a direction (P^ P> Pv P<), not " + Quote(tokenIn));
            cell.kind = Cell::Kind::Push;
            cell.direction = *d;
            // Anything after the arrow must be a force from 1 to 3; "P>" alone keeps the default
            // of 1.
            if (rest.size() > 1) cell.force = ToInt(rest.substr(1), line, "the force of " + Quote(tokenIn), 1, 3);
            return cell;
        }
        case 'T': {
            auto r = RotationCode(rest);
            if (!r) Fail(line, "a spin block needs c, a or f (Tc Ta Tf), not " + Quote(tokenIn));
            cell.kind = Cell::Kind::Spin;
            cell.rotation = *r;
            return cell;
        }
        case 'W':
            if (rest != "r" && rest != "g" && rest != "b")
                Fail(line, "a warp needs a colour r, g or b (Wr Wg Wb), not " + Quote(tokenIn));
            cell.kind = Cell::Kind::Warp;
            cell.colour = rest[0];
            return cell;
        case 'B':
            if (!rest.empty()) unknown();
            cell.kind = Cell::Kind::Break;
            return cell;
        case 'C':
            if (rest != "r" && rest != "b") Fail(line, "a swapper block is Cr (red) or Cb (blue), not " + Quote(tokenIn));
            cell.kind = Cell::Kind::Swapper;
            cell.colour = rest[0];
            return cell;
        case 'D':
            if (!rest.empty()) unknown();
            cell.kind = Cell::Kind::Door;
            return cell;
        // The call throws, so the return after the switch is not reached from here.
        default: unknown();
    }
    return cell;
}

// The state of one pass over the file. Run and ReadGrid share the position i, and the two checks
// afterwards work on the same description and on the line numbers collected here.
struct Reader {
    std::vector<std::string> lines;
    StageDescription d;
    // Index of the current line, counted from 0; messages use i + 1.
    std::size_t i = 0;

    // Handles one line per round, chosen by its first word. The order of the lines is free,
    // because nothing here compares a piece with the grid. A second grid, a second swapper line or
    // a repeated piece letter is refused, whereas a repeated setting such as moves replaces the
    // earlier value.
    void Run() {
        bool sawGrid = false;
        for (; i < lines.size(); ++i) {
            std::string line = StripComment(lines[i]);
            auto w = Words(line);
            if (w.empty()) continue;
            int n = static_cast<int>(i) + 1;
            const std::string& key = w[0];
            if (key == "grid") {
                if (sawGrid) Fail(n, "a second grid");
                sawGrid = true;
                // Leaves i on the "end" line, and the loop's own increment then steps past it.
                ReadGrid(n);
            } else if (key == "name") {
                // Taken from the line instead of the words, so that spaces inside the name
                // survive. The key is the first word, so the first "name" found is the key itself.
                d.name = line.substr(line.find("name") + 4);
                while (!d.name.empty() && d.name.front() == ' ') d.name.erase(d.name.begin());
            } else if (key == "moves" || key == "jumps") {
                Expect(w, 2, n);
                (key == "moves" ? d.moves : d.jumps) = ToInt(w[1], n, key, 0, 999);
            } else if (key == "silver" || key == "bronze") {
                Expect(w, 3, n);
                int steps = ToInt(w[1], n, key + " extra steps", 0, 999);
                int jumps = ToInt(w[2], n, key + " extra jumps", 0, 999);
                if (key == "silver") d.silverMoves = steps, d.silverJumps = jumps;
                else d.bronzeMoves = steps, d.bronzeJumps = jumps;
            } else if (key == "best") {
                // The moves may be spaced out or spread over several lines: "best UUR RD" is
                // joined to UURRD, and another best line adds to it.
                for (std::size_t k = 1; k < w.size(); ++k) d.best += w[k];
                for (char c : d.best)
                    if (std::string("URDLJ").find(c) == std::string::npos)
                        Fail(n, "a move is one of U R D L J, not " + Quote(std::string_view(&c, 1)));
            } else if (key == "flags") {
                for (std::size_t k = 1; k < w.size(); ++k) {
                    if (w[k] == "bypassPattern") d.bypassPattern = true;
                    else Fail(n, "unknown flag " + Quote(w[k]));
                }
            } else if (key == "tutorial") {
                Expect(w, 2, n);
                d.tutorial = w[1];
            } else if (key == "mover" || key == "barrier" || key == "turner" || key == "switch") {
                ReadPiece(w, n);
            } else if (key == "swapper") {
                ReadSwapper(w, n);
            } else {
                Fail(n, "unknown line " + Quote(key));
            }
        }
        if (!sawGrid) Fail(std::max(1, static_cast<int>(lines.size())), lines.empty() ? "the file is empty" : "the file has no grid");
    }

    static void Expect(const std::vector<std::string>& w, std::size_t count, int n) {
        if (w.size() != count) Fail(n, Quote(w[0]) + " takes " + std::to_string(count - 1) + " value(s)");
    }

    // Reads rows up to a line holding only "end". The first row fixes the number of columns and
    // later rows must match it. A grid without rows gets through here and is refused in
    // CheckCells.
    void ReadGrid(int line) {
        gridLine = line;
        for (++i; i < lines.size(); ++i) {
            std::string line = StripComment(lines[i]);
            auto w = Words(line);
            int n = static_cast<int>(i) + 1;
            if (w.size() == 1 && w[0] == "end") return;
            // A line with nothing but a comment is blank by now, so it is refused inside the grid
            // as well.
            if (w.empty()) Fail(n, "a blank line inside the grid (write ~ for holes)");
            if (static_cast<int>(w.size()) > MAX_SIDE) Fail(n, "a grid row is wider than " + std::to_string(MAX_SIDE));
            std::vector<Cell> row;
            for (const std::string& token : w) row.push_back(ParseToken(token, n));
            if (d.columns != 0 && static_cast<int>(row.size()) != d.columns)
                Fail(n, "this row has " + std::to_string(row.size()) + " cells, the first row " + std::to_string(d.columns));
            d.columns = static_cast<int>(row.size());
            d.grid.push_back(std::move(row));
            // Added together with the row, so that an index into the grid is also an index into
            // gridLines.
            gridLines.push_back(n);
            if (static_cast<int>(d.grid.size()) > MAX_SIDE) Fail(n, "the grid is taller than " + std::to_string(MAX_SIDE));
        }
        // Inside the loop this name means the text of a row; here it is the parameter again, the
        // line where the grid began.
        Fail(line, "the grid has no 'end'");
    }

    // Splits the words from index "from" on at their first equals sign, so "start=2 every=3"
    // becomes two entries. An empty name, an empty value or a repeated name is refused. The
    // callers erase each entry they understand, and whatever remains at the end is reported as an
    // unknown setting.
    static std::map<std::string, std::string> Options(const std::vector<std::string>& w, std::size_t from, int n) {
        std::map<std::string, std::string> o;
        for (std::size_t k = from; k < w.size(); ++k) {
            std::size_t eq = w[k].find('=');
            if (eq == std::string::npos || eq == 0 || eq + 1 == w[k].size())
                Fail(n, "expected name=value, not " + Quote(w[k]));
            if (!o.emplace(w[k].substr(0, eq), w[k].substr(eq + 1)).second) Fail(n, Quote(w[k].substr(0, eq)) + " given twice");
        }
        return o;
    }

    // Takes its two settings out of the map; one that is missing keeps its default of 1. The start
    // may be zero or negative, but the cooldown is at least 1.
    static StageDescription::Countdown ReadCountdown(std::map<std::string, std::string>& o, int n) {
        StageDescription::Countdown c;
        if (auto it = o.find("start"); it != o.end()) c.startingCount = ToInt(it->second, n, "start", -99, 99), o.erase(it);
        if (auto it = o.find("every"); it != o.end()) c.cooldown = ToInt(it->second, n, "every", 1, 99), o.erase(it);
        return c;
    }

    // Reads one declaration such as "mover a path=RRL every=2". Each kind takes only its own
    // settings out of the map, so a setting of another kind is left over and refused near the end.
    // Cells and driven stay unset until the checks after the reading.
    void ReadPiece(const std::vector<std::string>& w, int n) {
        if (w.size() < 2 || w[1].size() != 1 || w[1][0] < 'a' || w[1][0] > 'z')
            Fail(n, Quote(w[0]) + " needs the piece's lower-case letter from the grid");
        Piece p;
        p.letter = w[1][0];
        p.line = n;
        if (d.pieces.count(p.letter)) Fail(n, std::string("piece '") + p.letter + "' is declared twice");
        auto o = Options(w, 2, n);
        if (auto it = o.find("duration"); it != o.end()) p.duration = ToFloat(it->second, n, "duration", 0.01f, 10), o.erase(it);
        if (w[0] == "switch") {
            p.type = Piece::Type::Switch;
            auto it = o.find("drives");
            if (it == o.end() || it->second.empty()) Fail(n, std::string("switch '") + p.letter + "' drives nothing (drives=a,b)");
            for (std::size_t k = 0; k < it->second.size(); ++k) {
                char c = it->second[k];
                // Commas are simply skipped, so "a,b" and "ab" give the same two letters.
                if (c == ',') continue;
                if (c < 'a' || c > 'z') Fail(n, "drives= lists piece letters separated by commas");
                p.drives.push_back(c);
            }
            o.erase(it);
        } else {
            // A switch does not come through here, so start= or every= on a switch is left in the
            // map and refused as unknown.
            p.countdown = ReadCountdown(o, n);
        }
        if (w[0] == "mover") {
            p.type = Piece::Type::Mover;
            auto it = o.find("path");
            if (it == o.end()) Fail(n, std::string("mover '") + p.letter + "' needs a path (path=RRL)");
            for (char c : it->second) {
                auto dir = ArrowDirection(c);
                if (!dir) Fail(n, "a path is made of U R D L, not " + Quote(std::string_view(&c, 1)));
                p.path.push_back(*dir);
            }
            o.erase(it);
            if (auto l = o.find("loop"); l != o.end()) p.loop = ToBool(l->second, n, "loop"), o.erase(l);
        } else if (w[0] == "barrier") {
            p.type = Piece::Type::Barrier;
            if (auto it = o.find("elevation"); it != o.end())
                p.elevation = ToFloat(it->second, n, "elevation", 0.1f, 20), o.erase(it);
        } else if (w[0] == "turner") {
            p.type = Piece::Type::Turner;
            if (auto it = o.find("rotation"); it != o.end()) {
                auto r = RotationCode(it->second);
                if (!r) Fail(n, "rotation is cw, ccw or flip, not " + Quote(it->second));
                p.rotation = *r;
                o.erase(it);
            }
            if (auto it = o.find("pivot"); it != o.end()) {
                std::size_t comma = it->second.find(',');
                if (comma == std::string::npos) Fail(n, "pivot is column,row");
                // Only the general limit can be applied here, as the grid may come later in the
                // file; CheckPieces compares the pivot with the real size.
                p.pivot = {ToInt(it->second.substr(0, comma), n, "pivot column", 0, MAX_SIDE - 1),
                           ToInt(it->second.substr(comma + 1), n, "pivot row", 0, MAX_SIDE - 1)};
                o.erase(it);
            }
        }
        if (!o.empty()) Fail(n, "unknown setting " + Quote(o.begin()->first) + " for " + w[0]);
        d.pieces[p.letter] = std::move(p);
    }

    void ReadSwapper(const std::vector<std::string>& w, int n) {
        if (d.swappers) Fail(n, "a second swapper line");
        // Starts at the second word, because a swapper line names no letter.
        auto o = Options(w, 1, n);
        StageDescription::Swappers s;
        if (auto it = o.find("solid"); it != o.end()) {
            if (it->second != "red" && it->second != "blue") Fail(n, "solid is red or blue, not " + Quote(it->second));
            // Stored as the same letters that ParseToken gives the swapper cells.
            s.solid = it->second == "red" ? 'r' : 'b';
            o.erase(it);
        }
        s.countdown = ReadCountdown(o, n);
        if (!o.empty()) Fail(n, "unknown setting " + Quote(o.begin()->first) + " for swapper");
        d.swappers = s;
    }

    std::vector<int> gridLines;  // the file line of each grid row
    int gridLine = 1;            // the line of "grid"
};

int LineOfRow(const Reader& r, int row) { return r.gridLines.empty() ? 1 : r.gridLines[static_cast<std::size_t>(row)]; }

// A fault of a kind of cell is reported on the line of the cell that breaks the rule (the second start,
// the third warp of a colour), or on the grid's first line when the cell is missing.
void CheckCount(const std::vector<int>& lines, int gridLine, const std::string& what, const std::string& needs) {
    if (lines.empty()) Fail(gridLine, "the stage has no " + what + " " + needs);
    if (lines.size() > 1)
        Fail(lines[1], "a second " + what + " (the first is on line " + std::to_string(lines[0]) + "); the stage needs one");
}

// Fills in the row count and each piece's cells while it looks for faults, so it has to run before
// CheckPieces. The lists hold one line number per cell found, which gives both the count and the
// place to report.
void CheckCells(Reader& r) {
    StageDescription& d = r.d;
    d.rows = static_cast<int>(d.grid.size());
    if (d.rows == 0) Fail(r.gridLine, "the grid is empty");
    std::vector<int> starts, goals;
    std::map<char, std::vector<int>> warps;
    std::set<char> swapColours;
    for (int row = 0; row < d.rows; ++row)
        for (int col = 0; col < d.columns; ++col) {
            const Cell& c = d.At(col, row);
            int n = LineOfRow(r, row);
            if (c.kind == Cell::Kind::Start) starts.push_back(n);
            if (c.kind == Cell::Kind::Goal) goals.push_back(n);
            if (c.kind == Cell::Kind::Warp) warps[c.colour].push_back(n);
            if (c.kind == Cell::Kind::Swapper) swapColours.insert(c.colour);
            if (c.kind == Cell::Kind::Piece) {
                auto it = d.pieces.find(c.piece);
                if (it == d.pieces.end()) Fail(n, std::string("piece '") + c.piece + "' is not declared below the grid");
                // The grid is walked row by row, so a piece's cells are listed from the top row
                // down and from left to right.
                it->second.cells.push_back({col, row});
            }
        }
    CheckCount(starts, r.gridLine, "start", "(S^ S> Sv S<)");
    CheckCount(goals, r.gridLine, "goal", "(G)");
    for (const auto& [colour, at] : warps) {
        // A colour is in the map only if it was seen, so the count is at least 1; what remains
        // below is one block alone or three and more.
        if (at.size() == 2) continue;
        std::string name = std::string("warp colour '") + colour + "'";
        if (at.size() == 1) Fail(at[0], name + " has 1 block; a warp needs its pair");
        Fail(at[2], name + " has " + std::to_string(at.size()) + " blocks; a warp needs exactly two");
    }
    // Swapper blocks work without a swapper line: they get the defaults, with red solid and both
    // countdown values 1.
    if (!swapColours.empty() && !d.swappers) d.swappers = StageDescription::Swappers{};
}

// Checks each piece against the finished grid and against the other pieces, and marks those a
// switch drives. All declarations are known by now, so a switch may name a piece declared after
// it.
void CheckPieces(Reader& r) {
    StageDescription& d = r.d;
    for (auto& [letter, p] : d.pieces) {
        if (p.cells.empty()) Fail(p.line, std::string("piece '") + letter + "' is not in the grid");
        if (p.type == Piece::Type::Switch) {
            if (p.cells.size() != 1) Fail(p.line, std::string("switch '") + letter + "' must be one cell");
            for (char target : p.drives) {
                auto it = d.pieces.find(target);
                if (it == d.pieces.end()) Fail(p.line, std::string("switch '") + letter + "' names '" + target + "', which is not a piece");
                if (it->second.type == Piece::Type::Switch) Fail(p.line, "a switch cannot drive another switch");
                it->second.driven = true;
            }
        }
        if (p.type == Piece::Type::Mover) {
            // Every cell of the mover stays on the grid along the whole path.
            for (auto [col, row] : p.cells) {
                int c = col, rw = row;
                for (Direction dir : p.path) {
                    Vector3 v = DirectionUtil::GetVectorByDirection(dir);
                    c += static_cast<int>(v.x);
                    // Rows count downwards while z grows towards the top row, hence the
                    // subtraction: a step of +1 in z leads from row 2 to row 1.
                    rw -= static_cast<int>(v.z);
                    // Tested after each step, so a path that leaves the grid and comes back is
                    // refused too. With 5 columns, a mover cell in column 4 fails on its first
                    // step to the right.
                    if (c < 0 || c >= d.columns || rw < 0 || rw >= d.rows)
                        Fail(p.line, std::string("the path of mover '") + letter + "' leaves the grid");
                }
            }
        }
        if (p.type == Piece::Type::Turner && p.pivot) {
            auto [pc, pr] = *p.pivot;
            // Negative values were already refused when the pivot was read, so the upper limits
            // are enough.
            if (pc >= d.columns || pr >= d.rows) Fail(p.line, std::string("the pivot of turner '") + letter + "' is off the grid");
        }
    }
}

}  // namespace

// Gives column first, then row. Parse lets through only stages with exactly one start, so the
// fallback at the end matters only for descriptions made in another way.
std::pair<int, int> StageDescription::FindStart() const {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (At(c, r).kind == Cell::Kind::Start) return {c, r};
    return {0, 0};
}

std::pair<int, int> StageDescription::FindGoal() const {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (At(c, r).kind == Cell::Kind::Goal) return {c, r};
    return {0, 0};
}

int StageDescription::PickableCount() const {
    int n = 0;
    // Counts cells, not kinds: a pickable of kind 2 adds one, the same as kind 1.
    for (const auto& row : grid)
        for (const Cell& c : row) n += c.pickable != 0;
    return n;
}

std::optional<StageDescription> StageFile::Parse(std::string_view text, const std::string& fileName, std::string& error) {
    Reader r;
    std::string current;
    for (char ch : text) {
        if (ch == '\n') {
            r.lines.push_back(current);
            current.clear();
        } else {
            current += ch;
        }
    }
    // Keeps a last line that has no line feed; a text that ends in one gets no extra empty line.
    if (!current.empty()) r.lines.push_back(current);
    // Some editors start a UTF-8 file with a byte-order mark.
    if (!r.lines.empty() && r.lines[0].rfind("\xEF\xBB\xBF", 0) == 0) r.lines[0].erase(0, 3);
    r.d.fileName = fileName;
    try {
        r.Run();
        // The order matters: the pieces' cells and the row count used by CheckPieces are set in
        // CheckCells.
        CheckCells(r);
        CheckPieces(r);
    } catch (const StageError& e) {
        error = fileName + ":" + std::to_string(e.line) + ": " + e.message;
        return std::nullopt;
    }
    // The description is a member of the reader, so without the move it would be copied, grid and
    // all.
    return std::move(r.d);
}

// Reads at most MAX_FILE_BYTES and leaves the rest to Parse, so both kinds of fault begin with the
// path.
std::optional<StageDescription> StageFile::Load(const std::filesystem::path& path, std::string& error) {
    Storage::FileRead read = Storage::Read(path, MAX_FILE_BYTES);
    if (!read.bytes) {
        error = path.string() + ": " + read.reason;
        return std::nullopt;
    }
    return Parse(*read.bytes, path.string(), error);
}

}  // namespace pobbin
