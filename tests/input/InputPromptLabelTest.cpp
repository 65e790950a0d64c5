/*
 * Checks that a prompt rewrites its opening words for the device last pressed while keeping its
 * own ending. One label goes through gamepad, mouse, touch and keyboard in turn, once for each
 * platform setting.
 */
#include <gtest/gtest.h>

#include "backends/headless/Harness.hpp"
#include "input/InputPromptLabel.hpp"
#include "platform/Application.hpp"
#include "platform/SceneObject.hpp"
#include "platform/ui/Text.hpp"

namespace pobbin {
namespace {

// The prompt names the device of the latest press and switches with the player; before any press it
// names what the platform suggests.
TEST(InputPromptLabel, NamesTheInputInUseAndFollowsTheSwitch) {
    for (bool phone : {false, true}) {
        // Built anew for each round, so that the second one also starts with no press behind it
        // and the platform decides the first wording.
        Harness h;
        Application::isMobilePlatform = phone;
        Text* text = nullptr;
        h.Build([&] {
            SceneObject* o = SceneObject::Create("Prompt");
            text = o->AddComponent<Text>();
            auto* label = o->AddComponent<InputPromptLabel>();
            label->text = text;
            label->rest = " to continue";
        });
        h.Step();
        EXPECT_EQ(text->text, phone ? "Tap to continue" : "Press Return to continue");
        h.input().PressButton(GamepadButton::South);
        h.Step(2);
        EXPECT_EQ(text->text, "Press A to continue");
        h.input().ReleaseButton(GamepadButton::South);
        h.input().MouseDown({4, 4});
        h.Step(2);
        EXPECT_EQ(text->text, "Click to continue");
        h.input().MouseUp();
        h.input().Touch(1, {4, 4});
        h.Step(2);
        EXPECT_EQ(text->text, "Tap to continue");
        h.input().Lift(1);
        // Space is pressed but the prompt names Return: the press selects the keyboard wording,
        // not the key to be named.
        h.input().Press(KeyCode::Space);
        h.Step(2);
        EXPECT_EQ(text->text, "Press Return to continue");
        Application::isMobilePlatform = false;
    }
}

}  // namespace
}  // namespace pobbin
