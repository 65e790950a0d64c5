/*
 * Applies one move to a stage state and lists what happened as events. ApplyMove copies the state
 * and hands the copy to a Turn, which counts the move, moves the hero, then lets Land resolve the
 * blocks underneath until the hero comes to rest. Only then does LatePhase run the countdowns and
 * switches. The order of these phases is part of the rules, and so is the order of the events.
 */
#include "rules/Rules.hpp"

#include <cmath>

#include "rules/StageGeometry.hpp"

namespace pobbin::rules {

namespace {
using Kind = TurnEvent::Kind;
using Outcome = StageState::Outcome;

constexpr int JUMP_CELLS = 3;
// A ring of push blocks would pass the hero round for ever; the scene then never ends the turn.
constexpr int MAX_CHAIN = 64;

// The bound is strict: coordinates exactly 0.9 apart no longer match.
bool Near(double a, double b) { return std::fabs(a - b) < 0.9; }

// Plays one turn on a copy of the state, in the order the scene's turn runs.
class Turn {
public:
    Turn(const RulesStage& stage, StageState& s, TurnEvents& events)
        : stage_(stage), s_(s), events_(events), geo_(stage, s) {}

    void Step(Direction d) {
        // Tested before BeginCounted, so the path is judged on the board as it stood before any
        // swap. A refused step costs nothing: no count, no tick, no late phase, and the facing
        // stays.
        if (geo_.PathBlocked(d, 1, true)) {
            Note(Kind::Refusal);
            return;
        }
        BeginCounted(false);
        // Kept as an index, not a reference: MoveHero may append events, and a growing vector
        // moves its elements.
        const std::size_t step = Note(Kind::Step, -1, 1);
        MoveHero(d, 1);
        Moved(step);
        Land();
    }

    void Jump() {
        if (!stage_.jumpAllowed) return;
        // Takes the longest free distance: with 3 blocked and 2 free, d is 2 and the Bonk carries
        // the missing 1. At d = 0 the hero stays in its cell, yet the jump still counts.
        int d = JUMP_CELLS;
        while (d > 0 && geo_.PathBlocked(s_.facing, d, false)) d -= 1;
        BeginCounted(true);
        const std::size_t jump = Note(Kind::Jump, -1, d);
        // Without a bonk this holds the list's size, which the test below reads as none. That
        // works only while nothing is noted between the two lines.
        const std::size_t bonk = d < JUMP_CELLS ? Note(Kind::Bonk, -1, JUMP_CELLS - d) : events_.size();
        // A jump passes over the cells between; only where it comes down counts.
        Point to = geo_.Offset(geo_.Hero(), s_.facing, d);
        s_.SetHero(to.x, to.z);
        Moved(jump);
        if (bonk < events_.size()) Moved(bonk);
        // A hero that never left its cell does not meet the items there again.
        if (d > 0) Touch();
        Land();
    }

private:
    bool Playing() const { return s_.outcome == Outcome::Playing; }
    // Notes an event with the hero where it stands now; Moved() then records where the event took it.
    std::size_t Note(Kind k, int index = -1, int value = 0) {
        TurnEvent e;
        e.kind = k;
        e.index = index;
        e.fromX = e.toX = s_.heroX;
        e.fromZ = e.toZ = s_.heroZ;
        e.facing = s_.facing;
        e.value = value;
        events_.push_back(e);
        return events_.size() - 1;
    }
    // Facing is written again too, because the movement may have turned the hero after the event
    // was noted.
    void Moved(std::size_t at) {
        TurnEvent& e = events_[at];
        e.toX = s_.heroX;
        e.toZ = s_.heroZ;
        e.facing = s_.facing;
    }

    void BeginCounted(bool jump) {
        Swap();
        std::int16_t& count = jump ? s_.jumps : s_.steps;
        count += 1;
        // The medal follows from the one held so far and the new count, so the count has to be
        // raised first.
        s_.medal = stage_.limits.AfterCount(s_.medal, jump, count);
    }

    void Swap() {
        if (!stage_.hasSwappers) return;
        if (s_.swapCount > 0) {
            s_.swapCount -= 1;
            Note(Kind::Tick, -1, s_.swapCount);
            return;
        }
        s_.redSolid = !s_.redSolid;
        // The move that swaps is itself one of the interval: with every = 3 the count becomes 2,
        // two moves tick it to 0, and the third swaps again. With 1 or less, each counted move
        // swaps.
        s_.swapCount = static_cast<std::int16_t>(std::max(stage_.swapCountdown.every - 1, 0));
        Note(Kind::Swap, -1, s_.redSolid ? 1 : 0);
    }

    // Moves the hero cell by cell along the ground, feeling each cell's items and the goal.
    void MoveHero(Direction d, int cells) {
        if (d != s_.facing) s_.facing = d;
        // Reaching the goal ends the movement early: a push of 3 with the goal in the first cell
        // moves the hero one cell.
        for (int i = 1; i <= cells && Playing(); ++i) {
            Point to = geo_.Offset(geo_.Hero(), d, 1);
            s_.SetHero(to.x, to.z);
            Touch();
        }
    }

    // The hero's body meets the items and the goal in its cell.
    void Touch() {
        const Point hero = geo_.Hero();
        for (std::size_t i = 0; i < stage_.pickables.size(); ++i) {
            const Point& p = stage_.pickables[i];
            // Items are met up to and including a height difference of 1, the goal below only when
            // the difference is less than 1.
            if (s_.picked[i] || !Near(p.x, hero.x) || !Near(p.z, hero.z) || std::fabs(p.y - hero.y) > 1) continue;
            s_.picked[i] = 1;
            Note(Kind::Pickable, static_cast<int>(i));
            if (s_.Picked() == static_cast<int>(stage_.pickables.size()) && !stage_.doors.empty()) {
                s_.doorsOpen = true;
                Note(Kind::Door);
            }
        }
        const Point& g = stage_.goal;
        if (Near(g.x, hero.x) && Near(g.z, hero.z) && std::fabs(g.y - hero.y) < 1) {
            s_.outcome = Outcome::Goal;
            Note(Kind::Goal);
        }
    }

    bool IsMechanic(int block) const {
        Block::Kind k = stage_.blocks[static_cast<std::size_t>(block)].kind;
        return k == Block::Kind::Push || k == Block::Kind::Spin || k == Block::Kind::Warp ||
               k == Block::Kind::Break || k == Block::Kind::PieceCell;
    }

    // The landing check after each movement: fall, hand the turn to a block, or end the movement phase.
    // The hero comes down even where the movement ended the stage (the goal), so each movement lists
    // where it landed.
    void Land() {
        // Each pass looks at the block now under the hero; another follows only when Enter reports
        // a further movement. s_.current carries the block stood on from turn to turn, so a block
        // acts on arrival and not again while the hero stays.
        for (int chain = 0;; ++chain) {
            const int under = geo_.GroundUnder(geo_.Hero());
            Note(Kind::Land, under);
            if (!Playing()) return;
            if (chain > MAX_CHAIN) {
                s_.outcome = Outcome::Stuck;
                Note(Kind::Stuck);
                return;
            }
            if (under < 0) {
                s_.outcome = Outcome::Fell;
                Note(Kind::Fell);
                return;
            }
            if (!IsMechanic(under)) {
                if (s_.current >= 0) Exit(s_.current);
                s_.current = -1;
                break;
            }
            const int previous = s_.current;
            // The old block is left before the new one is entered. Between two cells of the same
            // mover, Exit clears rider and Enter sets it again; the other way round the hero would
            // lose its ride.
            if (previous >= 0 && previous != under) Exit(previous);
            s_.current = static_cast<std::int16_t>(under);
            // The same block again means the hero did not get away from it, as after a push with
            // no free cell, and the chain ends.
            if (under == previous || !Enter(under)) break;
        }
        if (Playing()) LatePhase();
    }

    // True when the block starts a further movement of the hero.
    bool Enter(int index) {
        const Block& b = stage_.blocks[static_cast<std::size_t>(index)];
        switch (b.kind) {
            case Block::Kind::Push: {
                int distance = 0;
                // Tries the full force first and shortens it until the way is free: force 3 with
                // only 2 cells clear pushes 2. With none clear, distance stays 0 and the hero only
                // turns.
                for (int k = b.force; k >= 1; --k)
                    if (!geo_.PathBlocked(b.direction, k, true)) {
                        distance = k;
                        break;
                    }
                s_.facing = b.direction;
                const std::size_t push = Note(Kind::Push, index, distance);
                MoveHero(b.direction, distance);
                Moved(push);
                return true;
            }
            case Block::Kind::Spin:
                s_.facing = Rotate(s_.facing, b.rotation);
                Note(Kind::Spin, index, Quarters(b.rotation));
                // The hero has not moved, so the next pass finds the same block and stops: one
                // turn for each arrival, with a second Land event.
                return true;
            case Block::Kind::Warp: {
                auto& used = s_.flags[static_cast<std::size_t>(b.flag)];
                // A used end lets the hero stand. After a warp the next pass enters the partner,
                // whose flag is already set, and so does not send the hero straight back.
                if (b.partner < 0 || used) return false;
                const Block& other = stage_.blocks[static_cast<std::size_t>(b.partner)];
                const std::size_t warp = Note(Kind::Warp, index, b.partner);
                Point to = geo_.Centre(b.partner);
                s_.SetHero(to.x, to.z);
                Moved(warp);
                used = 1;
                s_.flags[static_cast<std::size_t>(other.flag)] = 1;
                Touch();
                return true;
            }
            case Block::Kind::PieceCell: EnterPiece(b.piece); return false;
            default: return false;
        }
    }

    // Only records how the piece holds the hero; the effects come later, when Act reads rider or
    // parent and LatePhase reads active.
    void EnterPiece(int index) {
        const Piece& piece = stage_.pieces[static_cast<std::size_t>(index)];
        PieceState& ps = s_.pieces[static_cast<std::size_t>(index)];
        switch (piece.type) {
            case Piece::Type::Mover:
            case Piece::Type::Barrier: ps.rider = true; break;
            case Piece::Type::Turner: s_.parent = static_cast<std::int16_t>(index); break;
            case Piece::Type::Switch:
                ps.active = true;
                s_.parent = static_cast<std::int16_t>(index);
                break;
        }
    }

    void Exit(int index) {
        const Block& b = stage_.blocks[static_cast<std::size_t>(index)];
        if (b.kind == Block::Kind::Break) {
            // A Break block gives way when the hero leaves it, not on arrival; the flag keeps the
            // crumbling from being noted twice.
            auto& broken = s_.flags[static_cast<std::size_t>(b.flag)];
            if (!broken) Note(Kind::Crumble, index);
            broken = 1;
        } else if (b.kind == Block::Kind::Warp) {
            // Leaving this end makes it usable again.
            s_.flags[static_cast<std::size_t>(b.flag)] = 0;
        } else if (b.kind == Block::Kind::PieceCell) {
            const Piece& piece = stage_.pieces[static_cast<std::size_t>(b.piece)];
            PieceState& ps = s_.pieces[static_cast<std::size_t>(b.piece)];
            if (piece.type == Piece::Type::Mover || piece.type == Piece::Type::Barrier) ps.rider = false;
            if (piece.type == Piece::Type::Turner || piece.type == Piece::Type::Switch) {
                if (s_.parent == b.piece) s_.parent = -1;
            }
            if (piece.type == Piece::Type::Switch) ps.active = false;
        }
    }

    // Once the movements are over: the countdowns and switches, in the order the stage registered them.
    void LatePhase() {
        // Remembered so that, after all the pieces have moved, the hero meets items and the goal
        // once, in its final cell, and only if that differs from this one.
        const std::int32_t x = s_.heroX, z = s_.heroZ;
        for (int index : stage_.lateOrder) {
            const Piece& piece = stage_.pieces[static_cast<std::size_t>(index)];
            PieceState& ps = s_.pieces[static_cast<std::size_t>(index)];
            if (piece.type == Piece::Type::Switch) {
                // The driven pieces act at once, whatever their own countdown says, and their
                // counts stay as they are.
                if (ps.active)
                    for (int target : piece.drives) Act(target);
                continue;
            }
            if (ps.count > 0) {
                ps.count -= 1;
                Note(Kind::Tick, index, ps.count);
            } else if (Act(index)) {
                // With every = 2 the piece acts, ticks from 1 to 0 on the next turn, and acts on
                // the one after. A piece that could not act keeps its count at 0 and tries again
                // next turn.
                ps.count = static_cast<std::int16_t>(std::max(piece.countdown.every - 1, 0));
            }
        }
        if (s_.heroX != x || s_.heroZ != z) Touch();
    }

    // A piece takes its beat; false when it cannot (a barrier under the hero stays where it is).
    bool Act(int index) {
        const Piece& piece = stage_.pieces[static_cast<std::size_t>(index)];
        PieceState& ps = s_.pieces[static_cast<std::size_t>(index)];
        const std::int32_t x = s_.heroX, z = s_.heroZ;
        int value = 0;
        switch (piece.type) {
            case Piece::Type::Mover: {
                const int n = static_cast<int>(piece.path.size());
                if (n == 0) return false;
                // Read before ps.position changes, since the rider is shifted by the difference
                // between the two path points.
                const Point from = piece.path[static_cast<std::size_t>(ps.position)];
                int position = ps.position + ps.step;
                // On a path without a loop the direction flips on arriving at either end: of 3
                // points, going from 1 to 2 sets the step to -1, so the next beat leads back to 1.
                if (!piece.loop && (position == 0 || position == n - 1)) ps.step = static_cast<std::int8_t>(-ps.step);
                // Wraps both ways, as C++ keeps the sign of a remainder: on 4 points, 4 becomes 0
                // and -1 becomes 3.
                position = ((position % n) + n) % n;
                ps.position = static_cast<std::int8_t>(position);
                const Point& to = piece.path[static_cast<std::size_t>(position)];
                if (ps.rider) s_.SetHero(s_.HeroX() + to.x - from.x, s_.HeroZ() + to.z - from.z);
                value = position;
                break;
            }
            case Piece::Type::Barrier:
                if (ps.rider) return false;
                ps.up = !ps.up;
                value = ps.up ? 1 : 0;
                break;
            case Piece::Type::Turner: {
                ps.quarter = static_cast<std::int8_t>((ps.quarter + Quarters(piece.rotation)) % 4);
                // A hero on this piece turns with it, in place about the pivot and in facing by
                // the same rotation.
                if (s_.parent == index) {
                    const Point hero = TurnAbout({s_.HeroX(), 0, s_.HeroZ()}, piece.pivot, Quarters(piece.rotation));
                    s_.SetHero(hero.x, hero.z);
                    s_.facing = Rotate(s_.facing, piece.rotation);
                }
                value = ps.quarter;
                break;
            }
            // A switch named in another switch's drives does nothing.
            case Piece::Type::Switch: return false;
        }
        // Note takes the hero's place after the piece moved, so the start is put back from the
        // values saved above.
        TurnEvent& e = events_[Note(Kind::PieceMoved, index, value)];
        e.fromX = x;
        e.fromZ = z;
        return true;
    }

    const RulesStage& stage_;
    StageState& s_;
    TurnEvents& events_;
    StageGeometry geo_;
};

// On false d is left unset, so it may be read only after true.
bool MoveDirection(char move, Direction& d) {
    switch (move) {
        case 'U': d = Direction::Up; return true;
        case 'R': d = Direction::Right; return true;
        case 'D': d = Direction::Down; return true;
        case 'L': d = Direction::Left; return true;
        default: return false;
    }
}
}  // namespace

// The caller's state stays untouched. A finished state, or a letter that is no move, comes back
// unchanged with no events.
TurnResult ApplyMove(const RulesStage& stage, const StageState& state, char move) {
    TurnResult r{state, {}};
    if (state.outcome != Outcome::Playing) return r;
    Turn turn(stage, r.state, r.events);
    Direction d;
    if (MoveDirection(move, d)) {
        turn.Step(d);
    } else if (move == 'J') {
        turn.Jump();
    }
    return r;
}

// Blocks not present are skipped and the doors follow the blocks, so a place in the result is not
// a block index.
std::vector<Point> SolidCentres(const RulesStage& stage, const StageState& state) {
    StageGeometry geo(stage, state);
    std::vector<Point> out;
    for (std::size_t i = 0; i < stage.blocks.size(); ++i)
        if (geo.Present(static_cast<int>(i))) out.push_back(geo.Centre(static_cast<int>(i)));
    for (std::size_t d = 0; d < stage.doors.size(); ++d) out.push_back(geo.DoorCentre(static_cast<int>(d)));
    return out;
}

}  // namespace pobbin::rules
