/*
 * Answers allowance queries by packing the stage's thresholds into the rules' own Limits type.
 */
#include "core/LevelScriptableObject.hpp"

#include "rules/RulesStage.hpp"

namespace pobbin {

namespace {
// The same allowances the stage rules count against.
rules::Limits LimitsOf(const LevelScriptableObject& level) {
    // Filled by position: the unprefixed pair first, then silver, then bronze.
    return {level.moves, level.jumps, level.silverMoves, level.silverJumps, level.bronzeMoves, level.bronzeJumps};
}
}  // namespace

int LevelScriptableObject::StepsAllowance(Rank rank) const {
    // The cast keeps the number, so Rank and Medal must be numbered alike.
    return LimitsOf(*this).StepsAllowed(static_cast<rules::Medal>(rank));
}

int LevelScriptableObject::JumpsAllowance(Rank rank) const {
    return LimitsOf(*this).JumpsAllowed(static_cast<rules::Medal>(rank));
}

}  // namespace pobbin
