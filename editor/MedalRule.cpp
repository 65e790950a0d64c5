/*
 * Works out medal limits from a proof in whole numbers, holding the percentages in range before
 * they are used.
 */
#include "editor/MedalRule.hpp"

#include <algorithm>

namespace pobbin {

namespace {
// Adding 99 before the division rounds up: an optimum of 7 at 25 % gives (175 + 99) / 100 = 2,
// while 0 % gives 0.
int ShareOf(int optimum, int percent) { return (optimum * std::clamp(percent, 0, 1000) + 99) / 100; }
}  // namespace

int MedalRule::Clamped(int percent) { return std::clamp(percent, 0, MAX_PERCENT); }

MedalRule MedalRule::Stepped(bool silver, int steps) const {
    MedalRule r = *this;
    int& share = silver ? r.silverPercent : r.bronzePercent;
    share = Clamped(share + steps * PERCENT_STEP);
    return r;
}

MedalRule::Limits MedalRule::Apply(const rules::Grade& proof) const {
    Limits l;
    l.moves = proof.steps;
    l.jumps = proof.jumps;
    l.silverMoves = std::max(2, ShareOf(proof.optimum, silverPercent));
    l.bronzeMoves = std::max(3, ShareOf(proof.optimum, bronzePercent));
    l.silverJumps = 1;
    l.bronzeJumps = 2;
    return l;
}

}  // namespace pobbin
