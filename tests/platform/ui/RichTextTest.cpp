/*
 * Checks how colour tags split a string into coloured runs, and how those runs reach the draw
 * list. The parser is tested on its own with a table of strings, including malformed tags, which
 * must come through as plain text. A label in a scene then shows that its own opacity is applied
 * on top of the tag colours and that parsing can be switched off.
 */
#include <gtest/gtest.h>

#include "platform/ui/RichText.hpp"
#include "platform/ui/Text.hpp"
#include "tests/platform/ui/UiTestScene.hpp"
#include "platform/ui/UiDrawList.hpp"

using namespace pobbin;

namespace {

const Color BASE = Color::White();
const Color RED = Color::FromBytes(255, 0, 0);

// Runs are compared whole, so text, colour, number and order must all match.
struct TagCase {
    const char* text;
    std::vector<TextRun> runs;
};

TEST(RichTextTest, ColourTagsBecomeRuns) {
    // Closing a nested tag returns to the enclosing colour, not to the base: z is red again after
    // the blue y. Two further hex digits set alpha, 80 being 128, and a tag pair with nothing
    // inside leaves no run.
    const TagCase cases[] = {
        {"plain", {{"plain", BASE}}},
        {"<color=red> Deleted data cannot be recovered.</color>", {{" Deleted data cannot be recovered.", RED}}},
        {"a <color=#00FF00>b</color> c", {{"a ", BASE}, {"b", Color::FromBytes(0, 255, 0)}, {" c", BASE}}},
        {"<color=#0000FF80>half</color>", {{"half", Color::FromBytes(0, 0, 255, 128)}}},
        {"<color=red>x<color=blue>y</color>z</color>",
         {{"x", RED}, {"y", Color::FromBytes(0, 0, 255)}, {"z", RED}}},
        {"<color=red>unclosed", {{"unclosed", RED}}},
        {"<COLOR=\"Red\">q</Color>", {{"q", RED}}},
        // Malformed tags stay in the text as written.
        {"<color=nosuch>x</color>", {{"<color=nosuch>x</color>", BASE}}},
        {"<color=#12345>x", {{"<color=#12345>x", BASE}}},
        {"<color=#GG0000>x", {{"<color=#GG0000>x", BASE}}},
        {"<color=red x", {{"<color=red x", BASE}}},
        {"a</color>b", {{"a</color>b", BASE}}},
        {"<b>bold</b> 3 < 4", {{"<b>bold</b> 3 < 4", BASE}}},
        {"<color=red></color>", {}},
    };
    for (const TagCase& c : cases) {
        SCOPED_TRACE(c.text);
        // The base colour is passed in and is used for text outside any valid tag.
        EXPECT_EQ(RichText::Parse(c.text, BASE), c.runs);
    }
}

TEST(RichTextTest, LabelOpacityFadesTaggedRunsInTheDrawList) {
    pobbin::testing::UiScene s;
    SceneObject* o = SceneObject::Create("label", &s.canvasObject->transform());
    Text* label = o->AddComponent<Text>();
    label->text = "Go <color=red>now</color>";
    label->color = Color(1, 1, 1, 0.5f);
    label->fontSize = 20;
    UiDrawList list = CollectUiDrawList();
    ASSERT_EQ(list.commandCount(), 1u);
    const auto& t = std::get<UiText>(list.canvases[0].commands[0]);
    ASSERT_EQ(t.runs.size(), 2u);
    EXPECT_EQ(t.runs[1].text, "now");
    EXPECT_FLOAT_EQ(t.runs[1].color.r, 1);
    EXPECT_FLOAT_EQ(t.runs[1].color.g, 0);
    // The tag names an opaque red, so the 0.5 comes from the label. Without this a fading label
    // would leave its tagged words fully visible.
    EXPECT_FLOAT_EQ(t.runs[1].color.a, 0.5f);
    EXPECT_FLOAT_EQ(t.fontSize, 20);

    label->richText = false;
    list = CollectUiDrawList();
    // With parsing off the markup itself is shown, as a single first run holding the whole string.
    EXPECT_EQ(std::get<UiText>(list.canvases[0].commands[0]).runs[0].text, "Go <color=red>now</color>");
}

}  // namespace
