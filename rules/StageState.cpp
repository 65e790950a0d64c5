/*
 * Builds a stage's starting state, keeps the hero's place in fixed point and lets the searches
 * compare positions. Start sizes pieces, flags and picked from the stage, and the rules then index
 * them without resizing. Hash covers the counts and medal too, so a search that wants to ignore
 * them calls Position first.
 */
#include "rules/StageState.hpp"

#include <cmath>

namespace pobbin::rules {

namespace {
void Mix(std::size_t& h, std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); }
}  // namespace

StageState StageState::Start(const RulesStage& stage) {
    StageState s;
    Point p = stage.CellTop(stage.startColumn, stage.startRow, stage.startLevel);
    s.SetHero(p.x, p.z);
    s.facing = stage.startFacing;
    s.redSolid = stage.redSolidAtStart;
    // A start of 2 lets two turns count down before the third swaps. A negative start becomes 0,
    // which swaps on the first counted turn.
    s.swapCount = static_cast<std::int16_t>(stage.swapCountdown.start > 0 ? stage.swapCountdown.start : 0);
    s.pieces.resize(stage.pieces.size());
    for (std::size_t i = 0; i < stage.pieces.size(); ++i) {
        const Piece& piece = stage.pieces[i];
        PieceState& ps = s.pieces[i];
        ps.count = static_cast<std::int16_t>(piece.countdown.start > 0 ? piece.countdown.start : 0);
        ps.up = piece.type == Piece::Type::Barrier && piece.startsUp;
    }
    s.flags.assign(static_cast<std::size_t>(stage.flagCount), 0);
    s.picked.assign(stage.pickables.size(), 0);
    return s;
}

// Rounding to whole units lets places reached by different sums compare equal.
void StageState::SetHero(double x, double z) {
    heroX = static_cast<std::int32_t>(std::lround(x * FIXED));
    heroZ = static_cast<std::int32_t>(std::lround(z * FIXED));
}

int StageState::Picked() const {
    int n = 0;
    for (auto p : picked) n += p;
    return n;
}

std::size_t StageState::Hash() const {
    std::size_t h = 0;
    Mix(h, static_cast<std::uint32_t>(heroX));
    Mix(h, static_cast<std::uint32_t>(heroZ));
    Mix(h, static_cast<std::size_t>(facing) | static_cast<std::size_t>(outcome) << 4 |
               static_cast<std::size_t>(medal) << 8 | static_cast<std::size_t>(redSolid) << 12 |
               static_cast<std::size_t>(doorsOpen) << 13);
    Mix(h, static_cast<std::uint16_t>(steps) | static_cast<std::size_t>(static_cast<std::uint16_t>(jumps)) << 16);
    // The unsigned 16-bit casts keep a -1 in current or parent from spreading into the bits of the
    // fields above.
    Mix(h, static_cast<std::uint16_t>(current) | static_cast<std::size_t>(static_cast<std::uint16_t>(parent)) << 16 |
               static_cast<std::size_t>(static_cast<std::uint16_t>(swapCount)) << 32);
    // Each field gets its own bits; of step only the sign is kept.
    for (const PieceState& p : pieces)
        Mix(h, static_cast<std::uint16_t>(p.count) | static_cast<std::size_t>(static_cast<std::uint8_t>(p.position)) << 16 |
                   static_cast<std::size_t>(p.step > 0) << 24 | static_cast<std::size_t>(p.quarter) << 25 |
                   static_cast<std::size_t>(p.up) << 28 | static_cast<std::size_t>(p.rider) << 29 |
                   static_cast<std::size_t>(p.active) << 30);
    for (auto f : flags) Mix(h, f);
    for (auto p : picked) Mix(h, p);
    return h;
}

// Steps, jumps and medal feed only the medal rule in Turn, so resetting them leaves what later
// moves do unchanged.
StageState StageState::Position() const {
    StageState s = *this;
    s.steps = 0;
    s.jumps = 0;
    s.medal = Medal::Gold;
    return s;
}

const char* OutcomeName(StageState::Outcome outcome) {
    switch (outcome) {
        case StageState::Outcome::Goal: return "goal";
        case StageState::Outcome::Fell: return "fell";
        case StageState::Outcome::Stuck: return "stuck";
        default: return "idle";
    }
}

}  // namespace pobbin::rules
