/*
 * Reads and writes one integer preference; a missing key reads as 1, so on.
 */
#include "services/AnalyticsSwitch.hpp"

#include "platform/Preferences.hpp"

namespace pobbin {

bool AnalyticsSwitch::IsEnabled() { return Preferences::GetInt(ANALYTICS_KEY, 1) != 0; }

void AnalyticsSwitch::SetEnabled(bool enabled) { Preferences::SetInt(ANALYTICS_KEY, enabled ? 1 : 0); }

}  // namespace pobbin
