#include "rules/StageGeometry.hpp"

#include <algorithm>
#include <cmath>

namespace pobbin::rules {

namespace {
constexpr double EPS = 1e-3;
constexpr double HALF = 1.0;  // half a cube

bool Covers(const Point& box, double x, double z) {
    return std::fabs(box.x - x) <= HALF + EPS && std::fabs(box.z - z) <= HALF + EPS;
}

// Calls visit(block) for every block that could cover (x, z): the fixed ones of the cells within
// reach and every moving one, or every block when the stage has no index. Stops once visit says so.
template <typename Visit>
void ForEachCandidate(const RulesStage& stage, double x, double z, Visit visit) {
    if (stage.cellBlocks.empty()) {
        for (std::size_t i = 0; i < stage.blocks.size(); ++i)
            if (visit(static_cast<int>(i))) return;
        return;
    }
    const int x0 = std::max(0, static_cast<int>(std::ceil((x - HALF - EPS) / 2)));
    const int x1 = std::min(stage.columns - 1, static_cast<int>(std::floor((x + HALF + EPS) / 2)));
    const int z0 = std::max(0, static_cast<int>(std::ceil((z - HALF - EPS) / 2)));
    const int z1 = std::min(stage.rows - 1, static_cast<int>(std::floor((z + HALF + EPS) / 2)));
    for (int zc = z0; zc <= z1; ++zc)
        for (int xc = x0; xc <= x1; ++xc)
            for (int i : stage.cellBlocks[static_cast<std::size_t>(zc * stage.columns + xc)])
                if (visit(i)) return;
    for (int i : stage.movingBlocks)
        if (visit(i)) return;
}
}  // namespace

Point StageGeometry::Ahead(Direction direction, double cells) {
    switch (direction) {
        case Direction::Right: return {2 * cells, 0, 0};
        case Direction::Down: return {0, 0, -2 * cells};
        case Direction::Left: return {-2 * cells, 0, 0};
        default: return {0, 0, 2 * cells};
    }
}

Point StageGeometry::Offset(const Point& from, Direction direction, double cells) const {
    Point a = Ahead(direction, cells);
    return {from.x + a.x, from.y, from.z + a.z};
}

Point StageGeometry::Centre(int index) const {
    const Block& b = stage_.blocks[static_cast<std::size_t>(index)];
    if (b.piece < 0) return b.centre;
    const Piece& piece = stage_.pieces[static_cast<std::size_t>(b.piece)];
    const PieceState& ps = state_.pieces[static_cast<std::size_t>(b.piece)];
    switch (piece.type) {
        case Piece::Type::Mover: {
            const Point& o = piece.path[static_cast<std::size_t>(ps.position)];
            return {b.centre.x + o.x, b.centre.y + o.y, b.centre.z + o.z};
        }
        case Piece::Type::Barrier: return {b.centre.x, b.centre.y + (ps.up ? piece.elevation : 0), b.centre.z};
        case Piece::Type::Turner: return TurnAbout(b.centre, piece.pivot, ps.quarter);
        default: return b.centre;
    }
}

bool StageGeometry::Present(int index) const {
    const Block& b = stage_.blocks[static_cast<std::size_t>(index)];
    if (b.kind == Block::Kind::Break) return !state_.flags[static_cast<std::size_t>(b.flag)];
    // Without a swapper line nothing swaps, and both colours stay solid.
    if (b.kind == Block::Kind::Swapper) return !stage_.hasSwappers || b.red == state_.redSolid;
    return true;
}

// A door's shield stands one cube above its cell; an open door's is sunk far below the stage.
Point StageGeometry::DoorCentre(int door) const {
    const Point& top = stage_.doors[static_cast<std::size_t>(door)];
    return {top.x, top.y + (state_.doorsOpen ? -19.0 : 1.0), top.z};
}

bool StageGeometry::SolidInBand(double x, double z, double bottom, double top) const {
    bool solid = false;
    ForEachCandidate(stage_, x, z, [&](int i) {
        if (!Present(i)) return false;
        const Point c = Centre(i);
        const double t = c.y + HALF;
        return solid = t >= bottom - EPS && t <= top + EPS && Covers(c, x, z);
    });
    if (solid) return true;
    for (std::size_t d = 0; d < stage_.doors.size(); ++d) {
        Point c = DoorCentre(static_cast<int>(d));
        double t = c.y + HALF;
        if (t >= bottom - EPS && t <= top + EPS && Covers(c, x, z)) return true;
    }
    return false;
}

// A ray from two units above the hero's feet, one unit down, at each cell ahead.
bool StageGeometry::PathBlocked(Direction direction, int distance, bool inBetween) const {
    const Point hero = Hero();
    for (int i = inBetween ? 1 : distance; i <= distance; ++i) {
        Point p = Offset(hero, direction, i);
        if (SolidInBand(p.x, p.z, hero.y + 1, hero.y + 2)) return true;
    }
    return false;
}

// A ray from one unit above the feet, two units down: the highest top within reach; the first built wins a tie.
// Blocks come cell by cell, not in build order, so a tie goes to the lower number.
int StageGeometry::GroundUnder(const Point& at) const {
    int best = -1;
    double bestTop = 0;
    ForEachCandidate(stage_, at.x, at.z, [&](int i) {
        if (!Present(i)) return false;
        const Point c = Centre(i);
        const double t = c.y + HALF;
        if (t < at.y - 1 - EPS || t > at.y + 1 + EPS || !Covers(c, at.x, at.z)) return false;
        if (best < 0 || t > bestTop + EPS || (t >= bestTop - EPS && i < best)) {
            best = i;
            bestTop = t;
        }
        return false;
    });
    return best;
}

}  // namespace pobbin::rules
