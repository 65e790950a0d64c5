#pragma once
#include "editor/MedalRule.hpp"

namespace pobbin {

// The player's shares for "Set medals", kept as the preferences "MedalSilverPercent" and
// "MedalBronzePercent" so the rule a player made their own holds in the next session too. A share
// read back is held to 0..MedalRule::MAX_PERCENT: the file is the player's to edit by hand.
struct MedalRuleSettings {
    static constexpr const char* SILVER_KEY = "MedalSilverPercent";
    static constexpr const char* BRONZE_KEY = "MedalBronzePercent";
    static MedalRule Saved();
    static void Keep(const MedalRule& rule);
};

}  // namespace pobbin
