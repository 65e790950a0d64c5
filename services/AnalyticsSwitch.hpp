#pragma once

namespace pobbin {

// The player's choice whether analytics are kept at all (the options page shows it). On by default;
// off, no event is written anywhere. Stored in the preference "Analytics" as 1 or 0.
class AnalyticsSwitch {
public:
    static bool IsEnabled();
    static void SetEnabled(bool enabled);

    static constexpr const char* ANALYTICS_KEY = "Analytics";
};

}  // namespace pobbin
