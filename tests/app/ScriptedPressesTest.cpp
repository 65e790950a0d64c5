#include "app/ScriptedPresses.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace pobbin {
namespace {

using Change = std::pair<KeyCode, bool>;

std::vector<std::vector<Change>> FeedFrames(ScriptedPresses& presses, int frames, double step) {
    std::vector<std::vector<Change>> out;
    // Multiplying instead of adding up keeps rounding errors from growing; with a step of 0.125
    // the times are exact, so 0.25 is met in frame 2.
    for (int f = 1; f <= frames; ++f) {
        std::vector<Change> changes;
        presses.Feed(f * step, [&](KeyCode key, bool down) { changes.push_back({key, down}); });
        out.push_back(changes);
    }
    return out;
}

TEST(ScriptedPressesTest, ReadsKeysByTheirInputNames) {
    // Letter case does not matter, and a bare digit is a key name too.
    struct Case {
        const char* name;
        KeyCode key;
    } cases[] = {{"Up", KeyCode::UpArrow},       {"down", KeyCode::DownArrow}, {"Left", KeyCode::LeftArrow},
                 {"RIGHT", KeyCode::RightArrow}, {"Space", KeyCode::Space},    {"Escape", KeyCode::Escape},
                 {"P", KeyCode::P},              {"z", KeyCode::Z},            {"Return", KeyCode::Return},
                 {"F3", KeyCode::F3},            {"F11", KeyCode::F11},        {"Backspace", KeyCode::Backspace},
                 {"7", KeyCode::Alpha7}};
    for (const Case& c : cases) EXPECT_EQ(ScriptedPresses::KeyNamed(c.name), c.key) << c.name;
    // Names are not those of the enum: Up is a key, UpArrow is not. F0 and F13 lie outside the
    // function keys accepted.
    for (const char* bad : {"", "F0", "F13", "Fx", "Jump", "UpArrow", "AB"})
        EXPECT_FALSE(ScriptedPresses::KeyNamed(bad)) << bad;
}

TEST(ScriptedPressesTest, RefusesMalformedListsWithAMessage) {
    for (const char* bad : {"", "Up", "Up@", "Up@x", "Up@-1", "Up@nan", "Up@inf", "Up@1e30", "Jump@1", "Up@1,",
                            "Up@1,,Down@2", "Up@1s", "Up@\x1b[2J"}) {
        std::string error;
        EXPECT_FALSE(ScriptedPresses::Parse(bad, error)) << bad;
        EXPECT_NE(error.find("--press"), std::string::npos) << bad;
        EXPECT_EQ(error.find('\x1b'), std::string::npos) << "control characters are escaped";
    }
    // A key name in another script is shown as typed; only what could steer the terminal is escaped.
    struct Case {
        // Valid UTF-8 such as \xC3\x9C stays as it is, while the escape byte and a lone \xFF,
        // which is not UTF-8, are written out.
        const char* text;
        const char* error;
    } shown[] = {
        {"\xC3\x9C@1", "--press: there is no key named '\xC3\x9C'"},
        {"Up@1\x1b", "--press: '1\\x1B' is not a number of seconds"},
        {"Up@\xFF", "--press: '\\xFF' is not a number of seconds"},
    };
    for (const Case& c : shown) {
        std::string error;
        EXPECT_FALSE(ScriptedPresses::Parse(c.text, error));
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(ScriptedPressesTest, EachPressIsDownForOneFrameAtItsTime) {
    std::string error;
    auto presses = ScriptedPresses::Parse("Escape@0.5,Up@0.25,Up@0.25", error);
    ASSERT_TRUE(presses) << error;
    ASSERT_EQ(presses->presses().front().key, KeyCode::UpArrow);  // sorted by time
    // Up goes down in frame 2 and must be released in frame 3 before it can go down again, so the
    // second press slips to frame 4, where Escape falls due at 4 * 0.125 = 0.5.
    auto frames = FeedFrames(*presses, 8, 0.125);
    // Frames end at 0.125, 0.25, 0.375, ...
    std::vector<std::vector<Change>> expected = {
        {},
        {{KeyCode::UpArrow, true}},                            // 0.25
        {{KeyCode::UpArrow, false}},                           // the second Up waits a frame
        {{KeyCode::UpArrow, true}, {KeyCode::Escape, true}},  // 0.5 is reached in this frame
        {{KeyCode::UpArrow, false}, {KeyCode::Escape, false}},
        {},
        {},
        {}};
    EXPECT_EQ(frames, expected);
    EXPECT_TRUE(presses->done());
}

}  // namespace
}  // namespace pobbin
