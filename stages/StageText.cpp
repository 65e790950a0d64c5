/*
 * Writes a StageDescription as stage text, with no state between calls. Write() puts out the
 * header lines, then the grid through CellCode(), then one line per piece through PieceLine(), and
 * last the swapper line. The codes and words chosen here are one half of a format whose other half
 * is the reader, so a change to any of them must be made on both sides.
 */
#include "stages/StageText.hpp"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace pobbin {

namespace {

using Cell = StageDescription::Cell;
using Piece = StageDescription::Piece;

char PathLetter(Direction d) {
    switch (d) {
        case Direction::Right: return 'R';
        case Direction::Down: return 'D';
        case Direction::Left: return 'L';
        default: return 'U';
    }
}

// Grid cells take this one-letter form, as in "Ta", while piece lines take the longer
// RotationWord(), as in "rotation=ccw".
const char* SpinCode(RotationType r) {
    switch (r) {
        case RotationType::CounterClockwise: return "a";
        case RotationType::Flip: return "f";
        default: return "c";
    }
}

const char* RotationWord(RotationType r) {
    switch (r) {
        case RotationType::CounterClockwise: return "ccw";
        case RotationType::Flip: return "flip";
        default: return "cw";
    }
}

// The shortest text that reads back as the same float (0.4, not 0.400000006). Not std::to_chars:
// the browser build's library has no floating-point form of it.
std::string Number(float value) {
    char buffer[32];
    // Tries one digit more each time until the text reads back equal: 0.4 stops at one digit, 2.25
    // needs three. Nine significant digits are enough for any float, so the last try is exact for
    // every finite value.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return buffer;
}

std::string BaseCode(const Cell& c) {
    switch (c.kind) {
        case Cell::Kind::Ground: return ".";
        case Cell::Kind::Start: return std::string("S") + StageText::Arrow(c.direction);
        case Cell::Kind::Goal: return "G";
        // A force of 1 is left unwritten: "P>" pushes with 1, "P>2" with 2.
        case Cell::Kind::Push: return std::string("P") + StageText::Arrow(c.direction) + (c.force > 1 ? std::to_string(c.force) : "");
        case Cell::Kind::Spin: return std::string("T") + SpinCode(c.rotation);
        case Cell::Kind::Warp: return std::string("W") + c.colour;
        case Cell::Kind::Break: return "B";
        case Cell::Kind::Swapper: return std::string("C") + c.colour;
        case Cell::Kind::Door: return "D";
        case Cell::Kind::Piece: return std::string(1, c.piece);
        default: return "~";
    }
}

std::string CountdownText(const StageDescription::Countdown& c) {
    return " start=" + std::to_string(c.startingCount) + " every=" + std::to_string(c.cooldown);
}

// Each type writes just the keys it uses, so a switch has no start or every. The type words are
// padded to equal width to line up the letters, and all types end with the duration.
std::string PieceLine(const Piece& p) {
    std::string line;
    switch (p.type) {
        case Piece::Type::Mover: {
            line = std::string("mover   ") + p.letter + " path=";
            for (Direction d : p.path) line += PathLetter(d);
            line += std::string(" loop=") + (p.loop ? "yes" : "no") + CountdownText(p.countdown);
            break;
        }
        case Piece::Type::Barrier:
            line = std::string("barrier ") + p.letter + " elevation=" + Number(p.elevation) + CountdownText(p.countdown);
            break;
        case Piece::Type::Turner:
            line = std::string("turner  ") + p.letter + " rotation=" + RotationWord(p.rotation) + CountdownText(p.countdown);
            // A turner without a pivot gets no pivot key, so it is still without one when read
            // back. Writing a default would fix the point it turns about.
            if (p.pivot) line += " pivot=" + std::to_string(p.pivot->first) + "," + std::to_string(p.pivot->second);
            break;
        case Piece::Type::Switch: {
            line = std::string("switch  ") + p.letter + " drives=";
            // The comma goes before each letter but the first: a and c give "drives=a,c".
            for (std::size_t i = 0; i < p.drives.size(); ++i) line += (i ? "," : "") + std::string(1, p.drives[i]);
            break;
        }
    }
    return line + " duration=" + Number(p.duration);
}

}  // namespace

char StageText::Arrow(Direction d) {
    switch (d) {
        case Direction::Right: return '>';
        case Direction::Down: return 'v';
        case Direction::Left: return '<';
        default: return '^';
    }
}

std::string StageText::CellCode(const Cell& c) {
    // Holes leave first, so a level or item set on one is not written.
    if (c.kind == Cell::Kind::Hole) return "~";
    std::string code = BaseCode(c);
    // Plain ground writes its level as a digit; every other code takes "@N".
    if (c.kind == Cell::Kind::Ground && c.pickable == 0) return c.level == 0 ? code : std::to_string(c.level);
    // The order is base code, item, level: ground at level 3 with item 1 becomes ".*@3". The bare
    // digit form is kept for ground without an item, so level 2 alone is "2".
    if (c.pickable != 0) code += c.pickable == 1 ? '*' : '+';
    if (c.level != 0) code += "@" + std::to_string(c.level);
    return code;
}

std::string StageText::CleanName(const std::string& name) {
    std::string out;
    for (char ch : name) {
        // Line breaks and other control characters become spaces, which keeps the name on one
        // line. Without the cast, bytes of UTF-8 letters would count as negative where char is
        // signed, and be blanked too.
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) ch = ' ';
        // Comparing with what is already kept shortens a run of any length: "a///b" becomes "a/b".
        if (ch == '/' && !out.empty() && out.back() == '/') continue;  // "//" would start a comment
        out += ch;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    while (!out.empty() && out.front() == ' ') out.erase(out.begin());
    // A name of nothing but blanks ends up empty, and Write() then leaves out the name line.
    return out;
}

std::string StageText::Write(const StageDescription& d) {
    std::ostringstream out;
    if (const std::string name = CleanName(d.name); !name.empty()) out << "name   " << name << "\n";
    out << "moves  " << d.moves << "\n";
    out << "jumps  " << d.jumps << "\n";
    out << "silver " << d.silverMoves << " " << d.silverJumps << "\n";
    out << "bronze " << d.bronzeMoves << " " << d.bronzeJumps << "\n";
    if (!d.best.empty()) out << "best   " << d.best << "\n";
    if (d.bypassPattern) out << "flags  bypassPattern\n";
    if (!d.tutorial.empty()) out << "tutorial " << d.tutorial << "\n";
    out << "\ngrid\n";
    // Measures the longest code first so that all columns get the same width.
    std::size_t width = 1;
    for (const auto& row : d.grid)
        for (const Cell& c : row) width = std::max(width, CellCode(c).size());
    for (const auto& row : d.grid) {
        std::string line;
        for (const Cell& c : row) {
            std::string code = CellCode(c);
            // With a width of 3, "." takes five characters: a space, the code and three more
            // spaces. The count cannot go below one, since no code is longer than width.
            line += " " + code + std::string(width + 1 - code.size(), ' ');
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out << line << "\n";
    }
    out << "end\n";
    // The blank line parts the grid from the lines after it, and is left out when there are none.
    if (!d.pieces.empty() || d.swappers) out << "\n";
    for (const auto& [letter, piece] : d.pieces) out << PieceLine(piece) << "\n";
    if (d.swappers)
        out << "swapper    solid=" << (d.swappers->solid == 'b' ? "blue" : "red") << CountdownText(d.swappers->countdown) << "\n";
    return out.str();
}

}  // namespace pobbin
