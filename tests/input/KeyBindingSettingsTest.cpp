#include <gtest/gtest.h>

#include "backends/headless/Harness.hpp"
#include "input/KeyBindingSettings.hpp"
#include "platform/Input.hpp"
#include "platform/Preferences.hpp"

namespace pobbin {
namespace {

// Stored keys that swap two bindings' defaults apply whatever their order; a stored value that is
// no key, a key the game reads itself, or a key another binding holds, leaves its binding as it was.
TEST(KeyBindingSettingsTest, StoredKeysApplyOverTheDefaultsAndBadOnesAreLeftOut) {
    Harness h;
    Preferences::SetInt(KeyBindingSettings::PreferenceKey("Up"), static_cast<int>(KeyCode::S));    // Down's default
    Preferences::SetInt(KeyBindingSettings::PreferenceKey("Down"), static_cast<int>(KeyCode::W));  // Up's default
    Preferences::SetInt(KeyBindingSettings::PreferenceKey("Left"), 9999);
    Preferences::SetInt(KeyBindingSettings::PreferenceKey("Jump"), static_cast<int>(KeyCode::S));  // Up took it
    Preferences::SetInt(KeyBindingSettings::PreferenceKey("Right"), static_cast<int>(KeyCode::Z));  // undo
    KeyBindingSettings::Apply();
    EXPECT_EQ(Input::GetBinding("Up").keys, std::vector<KeyCode>{KeyCode::S});
    EXPECT_EQ(Input::GetBinding("Down").keys, std::vector<KeyCode>{KeyCode::W});
    EXPECT_EQ(Input::GetBinding("Left").keys.front(), KeyCode::LeftArrow);
    EXPECT_EQ(Input::GetBinding("Jump").keys.front(), KeyCode::Space);
    EXPECT_EQ(Input::GetBinding("Right").keys.front(), KeyCode::RightArrow);
    EXPECT_EQ(KeyBindingSettings::Rebind("Right", KeyCode::Return), "Return stays the menu's own key");
    for (KeyCode game : {KeyCode::F3, KeyCode::Z, KeyCode::Backspace, KeyCode::H})
        EXPECT_EQ(KeyBindingSettings::Rebind("Right", game), KeyBindingSettings::KeyName(game) + " is taken by the game");
    EXPECT_EQ(KeyBindingSettings::Rebind("Right", KeyCode::W), "W is already Down");
    EXPECT_EQ(KeyBindingSettings::Rebind("Right", KeyCode::L), "");
    EXPECT_FALSE(Input::GetBinding("Right").buttons.empty()) << "the pad keeps its buttons";
}

}  // namespace
}  // namespace pobbin
