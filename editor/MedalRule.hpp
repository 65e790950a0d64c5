#pragma once
#include "rules/Grader.hpp"

namespace pobbin {

// How "Set medals" turns a proof into a stage's medal limits. Gold is the best solution exactly (its
// steps and its jumps). Silver allows silverPercent of the optimum more steps than Gold, Bronze
// bronzePercent of it more than Silver (a quarter each: Bronze is half the optimum over Gold),
// rounded up and never fewer than the stage format's defaults (2 and 3 more steps, 1 and 2 more
// jumps), so a short stage still forgives a slip. The player can change the two shares (from none
// to the whole optimum, in steps of PERCENT_STEP), and any limit afterwards.
struct MedalRule {
    static constexpr int MAX_PERCENT = 100;
    static constexpr int PERCENT_STEP = 5;

    int silverPercent = 25;
    int bronzePercent = 25;

    static int Clamped(int percent);
    // The rule with one share moved by `steps` steps of PERCENT_STEP, held within 0..MAX_PERCENT.
    MedalRule Stepped(bool silver, int steps) const;

    struct Limits {
        int moves = 0, jumps = 0;
        int silverMoves = 2, silverJumps = 1;
        int bronzeMoves = 3, bronzeJumps = 2;
    };
    Limits Apply(const rules::Grade& proof) const;
};

}  // namespace pobbin
