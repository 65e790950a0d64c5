// The medal rule's shares are the player's and outlast the session: kept in the preferences, read
// back in the next run, and held to their range when the file says otherwise.
#include <gtest/gtest.h>

#include <climits>

#include "backends/headless/Harness.hpp"
#include "editor/MedalRuleSettings.hpp"
#include "platform/Preferences.hpp"

namespace pobbin {
namespace {

TEST(MedalRuleSettingsTest, TheSharesAreKeptForTheNextRunAndHeldToTheirRange) {
    Harness h;
    EXPECT_EQ(MedalRuleSettings::Saved().silverPercent, MedalRule{}.silverPercent) << "none kept: the documented quarter";
    EXPECT_EQ(MedalRuleSettings::Saved().bronzePercent, MedalRule{}.bronzePercent);
    MedalRuleSettings::Keep(MedalRule{40, 10});
    ASSERT_TRUE(Preferences::Save());
    Preferences::ResetForTests();  // a new run reads the file
    EXPECT_EQ(MedalRuleSettings::Saved().silverPercent, 40);
    EXPECT_EQ(MedalRuleSettings::Saved().bronzePercent, 10);

    // A hand-edited file: a share below nothing or past the whole optimum is held to the range.
    const std::pair<int, int> kept[] = {{-5, 0}, {INT_MIN, 0}, {101, MedalRule::MAX_PERCENT}, {INT_MAX, MedalRule::MAX_PERCENT}};
    for (auto [written, read] : kept) {
        Preferences::SetInt(MedalRuleSettings::SILVER_KEY, written);
        Preferences::SetInt(MedalRuleSettings::BRONZE_KEY, written);
        EXPECT_EQ(MedalRuleSettings::Saved().silverPercent, read) << written;
        EXPECT_EQ(MedalRuleSettings::Saved().bronzePercent, read) << written;
    }
    Preferences::DeleteAll();
}

}  // namespace
}  // namespace pobbin
