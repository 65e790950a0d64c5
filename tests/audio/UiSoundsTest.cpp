/*
 * Plays the keyboard on a canvas with two buttons and records the names UiSounds hands to its play
 * callback. The callback replaces real playback, so the test needs no sound manager or clips.
 */
#include "audio/UiSounds.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/GameSounds.hpp"
#include "backends/headless/Harness.hpp"
#include "platform/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "tests/fixtures/UiBox.hpp"

namespace pobbin {
namespace {

// Two buttons side by side: the arrow keys move between them, Escape steps back.
TEST(UiSoundsTest, MovingTheSelectionAndTheBackKeyAreHeard) {
    Harness h;
    std::vector<std::string> heard;
    Button *left = nullptr, *right = nullptr;
    h.Build([&] {
        SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        SceneObject* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        left = testing::UiBox(*canvas, "Left", 100, 100, 200, 80)->AddComponent<Button>();
        right = testing::UiBox(*canvas, "Right", 500, 100, 200, 80)->AddComponent<Button>();
        SceneObject::Create("Sounds")->AddComponent<UiSounds>()->play = [&](std::string_view s) { heard.emplace_back(s); };
    });
    h.Step();
    // One button has to be selected before an arrow key has anything to move from. The two steps
    // give the change time to be noticed, and it must stay silent.
    left->Select();
    h.Step(2);
    EXPECT_TRUE(heard.empty()) << "selecting by code is not a move the player made";
    // The key is held for one step and released in the next, so that the later press counts as a
    // new one.
    h.input().Press("Right");
    h.Step();
    h.input().Release("Right");
    h.Step();
    ASSERT_EQ(EventSystem::current()->currentSelectedGameObject(), &right->gameObject());
    EXPECT_EQ(heard, std::vector<std::string>{GameSounds::UI_MOVE});
    h.input().Press("Right");  // nothing further right: no move, no sound
    h.Step();
    h.input().Release("Right");
    h.Step();
    EXPECT_EQ(heard.size(), 1u);
    h.input().Tap(KeyCode::Escape);
    h.Step();
    EXPECT_EQ(heard.back(), GameSounds::UI_BACK);
}

}  // namespace
}  // namespace pobbin
