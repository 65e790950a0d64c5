/*
 * Turns a parsed StageDescription into the RulesStage that the rules play on. BuildStageRules runs
 * one Layout over the grid: cells become blocks, pieces then add their own blocks behind them, and
 * doors, items and the goal are noted as points. Blocks and pieces refer to each other by index
 * into out.blocks and out.pieces, so neither list may be reordered once filled. Start, limits and
 * swapper data follow, and IndexBlocks() closes the build when the block list is complete.
 */
#include "stages/StageRules.hpp"

#include <algorithm>
#include <cctype>

namespace pobbin {

namespace {
using Cell = StageDescription::Cell;
using Kind = Cell::Kind;

rules::Point ToPoint(const Vector3& v) { return {v.x, v.y, v.z}; }

// A block's centre is kept one unit below the position the description gives for its cell.
rules::Point CubeCentre(const StageDescription& d, int column, int row, int level) {
    rules::Point p = ToPoint(d.CellPosition(column, row, level));
    p.y -= 1;
    return p;
}

// The casts go by number, so both enums must list their values in the same order; a value inserted
// in just one would turn blocks the wrong way without an error.
rules::Direction ToRules(Direction d) { return static_cast<rules::Direction>(static_cast<int>(d)); }
rules::Rotation ToRules(RotationType r) { return static_cast<rules::Rotation>(static_cast<int>(r)); }

// Start, goal and door cells take the default and become plain ground; what makes them special is
// recorded apart from the block.
rules::Block::Kind BlockKind(Kind k) {
    switch (k) {
        case Kind::Push: return rules::Block::Kind::Push;
        case Kind::Spin: return rules::Block::Kind::Spin;
        case Kind::Warp: return rules::Block::Kind::Warp;
        case Kind::Break: return rules::Block::Kind::Break;
        case Kind::Swapper: return rules::Block::Kind::Swapper;
        default: return rules::Block::Kind::Ground;
    }
}

class Layout {
public:
    Layout(const StageDescription& d, rules::RulesStage& out) : d_(d), out_(out) {}

    void Cells() {
        for (int row = 0; row < d_.rows; ++row)
            for (int col = 0; col < d_.columns; ++col) Cell(col, row);
        // Partners are linked after the scan, when both ends have an index. A colour with one
        // warp, or with three, links none of them.
        for (auto& [colour, blocks] : warps_)
            if (blocks.size() == 2) {
                out_.blocks[static_cast<std::size_t>(blocks[0])].partner = blocks[1];
                out_.blocks[static_cast<std::size_t>(blocks[1])].partner = blocks[0];
            }
    }

    void Pieces() {
        // Two passes, because a switch may drive a letter that comes later: if switch a drives
        // barrier b, b has no index until the first pass ends.
        std::map<char, int> index;
        for (const auto& [letter, piece] : d_.pieces) {
            index[letter] = static_cast<int>(out_.pieces.size());
            out_.pieces.push_back(Piece(piece));
        }
        int i = 0;
        for (const auto& [letter, piece] : d_.pieces) {
            rules::Piece& p = out_.pieces[static_cast<std::size_t>(i)];
            // at() throws when a switch drives a letter that names no piece.
            for (char target : piece.drives) p.drives.push_back(index.at(target));
            // A driven piece that is not a switch is left out of lateOrder.
            if (p.type == rules::Piece::Type::Switch || !p.driven) out_.lateOrder.push_back(i);
            ++i;
        }
    }

    void Items() {
        for (int row = 0; row < d_.rows; ++row)
            for (int col = 0; col < d_.columns; ++col) {
                const auto& c = d_.At(col, row);
                rules::Point top = out_.CellTop(col, row, c.level);
                if (c.pickable) out_.pickables.push_back(top);
                if (c.kind == Kind::Door) out_.doors.push_back(top);
                if (c.kind == Kind::Goal) out_.goal = top;
            }
    }

private:
    int Add(rules::Block b) {
        // Breaks and warps share one run of flag numbers, given in the order they are added: a
        // warp, a break and a warp get 0, 1 and 2.
        if (b.kind == rules::Block::Kind::Break || b.kind == rules::Block::Kind::Warp) b.flag = out_.flagCount++;
        out_.blocks.push_back(b);
        return static_cast<int>(out_.blocks.size()) - 1;
    }

    void Cell(int col, int row) {
        const auto& c = d_.At(col, row);
        // A hole has no block. Piece cells get theirs in Piece(), where each is tied to its piece.
        if (c.kind == Kind::Hole || c.kind == Kind::Piece) return;
        rules::Block b;
        b.kind = BlockKind(c.kind);
        b.column = col;
        b.row = row;
        b.level = c.level;
        b.centre = CubeCentre(d_, col, row, c.level);
        b.direction = ToRules(c.direction);
        b.force = c.force;
        b.rotation = ToRules(c.rotation);
        b.red = c.colour == 'r';
        int at = Add(b);
        if (c.kind == Kind::Warp) warps_[c.colour].push_back(at);
    }

    rules::Piece Piece(const StageDescription::Piece& piece) {
        rules::Piece p;
        p.type = static_cast<rules::Piece::Type>(static_cast<int>(piece.type));
        p.letter = piece.letter;
        p.driven = piece.driven;
        p.countdown = {piece.countdown.startingCount, piece.countdown.cooldown};
        p.loop = piece.loop;
        p.elevation = piece.elevation;
        // A barrier with start=-1 begins raised; one with start=0 begins lowered.
        p.startsUp = piece.type == StageDescription::Piece::Type::Barrier && piece.countdown.startingCount < 0;
        p.rotation = ToRules(piece.rotation);
        // The path holds running offsets from the starting place, zero first, so three steps give
        // four points.
        p.path.push_back({});
        for (Direction step : piece.path) {
            Vector3 v = DirectionUtil::GetVectorByDirection(step) * 2.0f;
            rules::Point last = p.path.back();
            p.path.push_back({last.x + v.x, last.y + v.y, last.z + v.z});
        }
        if (piece.pivot) {
            p.pivot = ToPoint(d_.CellPosition(piece.pivot->first, piece.pivot->second));
        } else {
            for (auto [c, r] : piece.cells) {
                rules::Point q = ToPoint(d_.CellPosition(c, r));
                // Without a pivot the piece turns about the mean of its cells: x of 4 and 6 in two
                // cells add 2 and 3, giving 5. The height is not averaged.
                p.pivot.x += q.x / static_cast<double>(piece.cells.size());
                p.pivot.z += q.z / static_cast<double>(piece.cells.size());
            }
        }
        // The piece is pushed only after this method returns, so the present size is the index it
        // will get.
        const int self = static_cast<int>(out_.pieces.size());
        for (auto [c, r] : piece.cells) {
            rules::Block b;
            b.kind = rules::Block::Kind::PieceCell;
            b.column = c;
            b.row = r;
            b.level = d_.At(c, r).level;
            b.centre = CubeCentre(d_, c, r, b.level);
            b.piece = self;
            p.blocks.push_back(Add(b));
        }
        return p;
    }

    const StageDescription& d_;
    rules::RulesStage& out_;
    std::map<char, std::vector<int>> warps_;
};
}  // namespace

// With no gold jumps, 1-3 refuses jumping while 1-4 and 2-1 allow it. A stage whose gold limit
// includes a jump allows it anywhere.
bool JumpAllowedAt(StagePlace place, int goldJumps) { return place.world >= 2 || place.stage >= 4 || goldJumps > 0; }

bool ParseStagePlace(const std::string& text, StagePlace& place) {
    const auto dash = text.find('-');
    // Needs a digit's room on both sides of the dash. Nine characters leave at most seven digits
    // for one number, so stoi cannot overflow an int.
    if (dash == std::string::npos || dash == 0 || dash + 1 >= text.size() || text.size() > 9) return false;
    // A second dash fails here too, as in "1-2-3". The cast matters because isdigit is undefined
    // for negative char values.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != dash && !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    const int world = std::stoi(text.substr(0, dash)), stage = std::stoi(text.substr(dash + 1));
    if (world < 1 || stage < 1) return false;
    // Written only on success, so a refused text leaves the caller's place as it was.
    place = {world, stage};
    return true;
}

rules::RulesStage BuildStageRules(const StageDescription& d, StagePlace place) {
    rules::RulesStage out;
    out.columns = d.columns;
    out.rows = d.rows;
    Layout layout(d, out);
    layout.Cells();
    layout.Pieces();
    layout.Items();
    auto [col, row] = d.FindStart();
    out.startColumn = col;
    out.startRow = row;
    out.startLevel = d.At(col, row).level;
    out.startFacing = ToRules(d.At(col, row).direction);
    if (d.swappers) {
        // A swapper line alone is not enough: the flag also needs at least one swapper block on
        // the grid.
        out.hasSwappers = std::any_of(out.blocks.begin(), out.blocks.end(),
                                      [](const rules::Block& b) { return b.kind == rules::Block::Kind::Swapper; });
        out.redSolidAtStart = d.swappers->solid == 'r';
        out.swapCountdown = {d.swappers->countdown.startingCount, d.swappers->countdown.cooldown};
    }
    out.limits = {d.moves, d.jumps, d.silverMoves, d.silverJumps, d.bronzeMoves, d.bronzeJumps};
    out.jumpAllowed = JumpAllowedAt(place, d.jumps);
    out.IndexBlocks();
    return out;
}

}  // namespace pobbin
