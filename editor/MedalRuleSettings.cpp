/*
 * Loads and stores the two medal shares as integer preferences, with MedalRule's own defaults as
 * the fallback; shares are clamped on saving as well as loading, so an out-of-range rule is not
 * written.
 */
#include "editor/MedalRuleSettings.hpp"

#include "platform/Preferences.hpp"

namespace pobbin {

MedalRule MedalRuleSettings::Saved() {
    const MedalRule defaults;
    MedalRule rule;
    rule.silverPercent = MedalRule::Clamped(Preferences::GetInt(SILVER_KEY, defaults.silverPercent));
    rule.bronzePercent = MedalRule::Clamped(Preferences::GetInt(BRONZE_KEY, defaults.bronzePercent));
    return rule;
}

void MedalRuleSettings::Keep(const MedalRule& rule) {
    Preferences::SetInt(SILVER_KEY, MedalRule::Clamped(rule.silverPercent));
    Preferences::SetInt(BRONZE_KEY, MedalRule::Clamped(rule.bronzePercent));
}

}  // namespace pobbin
