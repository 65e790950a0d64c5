/*
 * Drives the input layer through a headless harness and checks what it reports frame by frame. The
 * tests share one cycle: injector calls describe what a player does, `Step` runs the frame that
 * takes it in, and the static `Input` queries are read before the next `Step`. Down and up answers
 * belong to the single frame in which the change is seen, so where a `Step` stands is part of what
 * is tested. `Input` and `Log` are reached through static calls, so the tests rely on a new
 * harness to start with nothing held.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "backends/headless/Harness.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"

namespace pobbin {
namespace {

class InputTest : public ::testing::Test {
protected:
    // Some tests count or search log lines, so one left by an earlier test would spoil them. The
    // harness member is built before SetUp runs, so whatever its construction logs is dropped too.
    void SetUp() override { Log::Clear(); }
    // Frames (of `frames`) in which the query held.
    int CountFrames(int frames, const std::function<bool()>& query) {
        int n = 0;
        for (int i = 0; i < frames; ++i) {
            // Steps before asking, so the frame that is current when the caller arrives is not
            // counted. After a press frame, 40 here means the 40 frames that follow it.
            h.Step();
            if (query()) ++n;
        }
        return n;
    }
    // gtest builds a new fixture object for each test, so no two tests share a harness.
    Harness h;
};

// Every source of every binding: held for many frames it goes down once and up once.
TEST_F(InputTest, ABindingHeldForManyFramesGoesDownOnce) {
    // One physical way to work a binding. Closures over the injector let keys, pad buttons and the
    // stick go through the same loop below.
    struct Source {
        const char* binding;
        std::function<void(InputInjector&)> press, release;
    };
    auto key = [](const char* binding, KeyCode k) {
        // The key is captured by value because the closures outlive this call; a reference to the
        // parameter would dangle by the time the loop runs them.
        return Source{binding, [k](InputInjector& in) { in.Press(k); }, [k](InputInjector& in) { in.Release(k); }};
    };
    auto pad = [](const char* binding, GamepadButton b) {
        return Source{binding, [b](InputInjector& in) { in.PressButton(b); },
                      [b](InputInjector& in) { in.ReleaseButton(b); }};
    };
    // A stick has no release event, so letting go means moving it back to the centre.
    auto stick = [](const char* binding, float x, float y) {
        return Source{binding, [x, y](InputInjector& in) { in.Stick(x, y); },
                      [](InputInjector& in) { in.Stick(0, 0); }};
    };
    // Positive y is up and negative y is down. The 0.9 deflection is beyond the 0.6 that the
    // wobble test shows to be enough for a press.
    const std::vector<Source> sources = {
        key("Left", KeyCode::LeftArrow), key("Left", KeyCode::A), pad("Left", GamepadButton::DPadLeft),
        stick("Left", -0.9f, 0),
        key("Right", KeyCode::RightArrow), key("Right", KeyCode::D), pad("Right", GamepadButton::DPadRight),
        stick("Right", 0.9f, 0),
        key("Down", KeyCode::DownArrow), key("Down", KeyCode::S), pad("Down", GamepadButton::DPadDown),
        stick("Down", 0, -0.9f),
        key("Up", KeyCode::UpArrow), key("Up", KeyCode::W), pad("Up", GamepadButton::DPadUp), stick("Up", 0, 0.9f),
        key("Jump", KeyCode::Space), pad("Jump", GamepadButton::South),
        key("Start", KeyCode::Escape), key("Start", KeyCode::P), pad("Start", GamepadButton::Start),
    };
    const char* all[] = {"Left", "Right", "Down", "Up", "Jump", "Start"};
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const Source& s = sources[i];
        SCOPED_TRACE(std::string(s.binding) + " source " + std::to_string(i));
        s.press(h.input());
        h.Step();
        EXPECT_TRUE(Input::GetButtonDown(s.binding));
        // A source must not leak into another binding: the left pad button, say, may not hold
        // Right as well. One side is made a std::string because comparing two char pointers would
        // compare addresses, not text.
        for (const char* other : all)
            if (std::string(other) != s.binding) {
                EXPECT_FALSE(Input::GetButton(other)) << other;
            }
        // The press frame has passed, so 40 more held frames must give no further down, while the
        // binding still reads as held at the end.
        EXPECT_EQ(CountFrames(40, [&] { return Input::GetButtonDown(s.binding); }), 0);
        EXPECT_TRUE(Input::GetButton(s.binding));
        s.release(h.input());
        h.Step();
        EXPECT_TRUE(Input::GetButtonUp(s.binding));
        EXPECT_FALSE(Input::GetButton(s.binding));
        // After the one up frame the binding is quiet. The next source uses the same harness, so
        // it needs this one fully let go to get a down of its own.
        EXPECT_EQ(CountFrames(5, [&] { return Input::GetButtonUp(s.binding) || Input::GetButton(s.binding); }), 0);
    }
}

TEST_F(InputTest, TwoBindingsPressedInTheSameFrameBothGoDown) {
    // Presses by binding name, not by a particular key. Both calls come before one `Step`, so the
    // two downs must appear together and neither may hide the other.
    h.input().Press("Left");
    h.input().Press("Jump");
    h.Step();
    EXPECT_TRUE(Input::GetButtonDown("Left"));
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_FALSE(Input::GetButtonDown("Right"));
    // Nothing is released here: the downs end because a frame has passed, not because the keys
    // went up.
    h.Step();
    EXPECT_FALSE(Input::GetButtonDown("Left"));
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
}

// The arrow key and W A S D feed one binding: a second source joining is not a second press.
TEST_F(InputTest, ASecondSourceOfAHeldBindingIsNotASecondPress) {
    h.input().Press(KeyCode::LeftArrow);
    h.Step();
    ASSERT_TRUE(Input::GetButtonDown("Left"));
    h.input().Press(KeyCode::A);
    h.Step();
    EXPECT_FALSE(Input::GetButtonDown("Left"));
    // One of two sources goes. The binding stays held while A is down, so its up waits for the
    // last source, three steps after the first one was pressed.
    h.input().Release(KeyCode::LeftArrow);
    h.Step();
    EXPECT_FALSE(Input::GetButtonUp("Left"));
    EXPECT_TRUE(Input::GetButton("Left"));
    h.input().Release(KeyCode::A);
    h.Step();
    EXPECT_TRUE(Input::GetButtonUp("Left"));
}

// A press and release between two frames (a fast tap of the key) is still a press.
TEST_F(InputTest, AKeyTappedBetweenTwoFramesStillGoesDownOnce) {
    h.input().Tap(KeyCode::Space);
    h.Step();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    // The key is already up when the frame is taken in, so down is true while held is false. Code
    // that polls only GetButton would miss such a tap.
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_EQ(CountFrames(5, [] { return Input::GetButtonDown("Jump"); }), 0);
}

// The stick has two thresholds so a thumb resting near one value does not fire over and over.
TEST_F(InputTest, AStickWobblingAroundTheThresholdDoesNotRepeat) {
    int downs = 0;
    // The first 0.6 presses and the rest stay at 0.4 or above, so Right is held throughout. A
    // single threshold at 0.5 would count four presses here: at 0.6, 0.55, 0.52 and the last 0.6.
    const float wobble[] = {0.6f, 0.45f, 0.55f, 0.4f, 0.52f, 0.48f, 0.6f};
    for (float x : wobble) {
        h.input().Stick(x, 0);
        h.Step();
        if (Input::GetButtonDown("Right")) ++downs;
        EXPECT_TRUE(Input::GetButton("Right")) << x;
    }
    EXPECT_EQ(downs, 1);
    // 0.4 still held and 0.3 lets go, so the release threshold lies between them. A new down needs
    // a real release first, which is why 0.7 counts again below.
    h.input().Stick(0.3f, 0);
    h.Step();
    EXPECT_TRUE(Input::GetButtonUp("Right"));
    h.input().Stick(0.45f, 0);  // back above release but below press: still up
    h.Step();
    EXPECT_FALSE(Input::GetButton("Right"));
    h.input().Stick(0.7f, 0);
    h.Step();
    EXPECT_TRUE(Input::GetButtonDown("Right"));
}

// Back follows Escape and not P, though both keys feed Start. With Escape still held, P joins a
// binding that is already down and so gives no second press.
TEST_F(InputTest, EscapeIsTheBackKeyAndAlsoStart) {
    h.input().Press(KeyCode::Escape);
    h.Step();
    EXPECT_TRUE(Input::GetBackKeyDown());
    EXPECT_TRUE(Input::GetButtonDown("Start"));
    h.Step();
    EXPECT_FALSE(Input::GetBackKeyDown());
    h.input().Press(KeyCode::P);
    h.Step();
    EXPECT_FALSE(Input::GetBackKeyDown());
    EXPECT_FALSE(Input::GetButtonDown("Start")) << "Escape still holds Start";
}

TEST_F(InputTest, ABindingAskedForByAnUnknownNameIsNeverPressedAndLogsOnce) {
    // A real key is held, so the false answers below show that an unknown name does not fall back
    // to some pressed binding. Ten queries leave one log line, which keeps a query made each frame
    // from flooding the log.
    h.input().Press(KeyCode::Space);
    h.Step();
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(Input::GetButtonDown("Jmup"));
    EXPECT_EQ(Log::Count("'Jmup'"), 1);
}

TEST_F(InputTest, BindingsCanBeReplacedAndRestored) {
    // The new binding replaces the default sources instead of adding to them, so the held Space no
    // longer feeds Jump and J does.
    Input::SetBinding("Jump", InputBinding{{KeyCode::J}, {}, GamepadAxis::LeftX, 0});
    h.input().Press(KeyCode::Space);
    h.Step();
    EXPECT_FALSE(Input::GetButton("Jump"));
    h.input().Press(KeyCode::J);
    h.Step();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    // Space has been down since the first frame and gets no new press. Once the defaults are back
    // it holds Jump again, even though J is let go in the same frame.
    Input::RestoreDefaultBindings();
    h.input().Release(KeyCode::J);
    h.Step();
    EXPECT_TRUE(Input::GetButton("Jump")) << "Space is held";
}

TEST_F(InputTest, ReleasingEverythingLetsGoOfHeldKeysAndFingers) {
    h.input().Press("Up");
    h.input().Touch(1, {10, 10});
    h.Step();
    // The effect is read in the next frame: Up gets its up, and the finger is listed once more as
    // Canceled, not Ended, so a reader can tell it from a finger that was lifted. The frame after
    // that drops it.
    Input::ReleaseAll();
    h.Step();
    EXPECT_TRUE(Input::GetButtonUp("Up"));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    h.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

// A swipe: a finger lands, rests, moves and lifts; every frame shows its phase once.
TEST_F(InputTest, TouchesGoThroughTheirPhasesFrameByFrame) {
    struct FrameStep {
        std::function<void(InputInjector&)> act;
        int count;
        TouchPhase phase;
        Vector2 position, delta;
    };
    // The rows run in order on one harness, and each delta is measured from the row before: (130,
    // 260) less (100, 200) gives (30, 60). A repeated position counts as Stationary. A move and a
    // lift in one frame still report the last position with its delta of (10, 10). The phase in
    // the last row is not compared, since no touch is left.
    const FrameStep steps[] = {
        {[](InputInjector& in) { in.Touch(7, {100, 200}); }, 1, TouchPhase::Began, {100, 200}, {0, 0}},
        {[](InputInjector&) {}, 1, TouchPhase::Stationary, {100, 200}, {0, 0}},
        {[](InputInjector& in) { in.Touch(7, {130, 260}); }, 1, TouchPhase::Moved, {130, 260}, {30, 60}},
        {[](InputInjector& in) { in.Touch(7, {130, 260}); }, 1, TouchPhase::Stationary, {130, 260}, {0, 0}},
        {[](InputInjector& in) { in.Touch(7, {140, 270}); in.Lift(7); }, 1, TouchPhase::Ended, {140, 270}, {10, 10}},
        {[](InputInjector&) {}, 0, TouchPhase::Began, {}, {}},
    };
    int frame = 0;
    for (const FrameStep& s : steps) {
        SCOPED_TRACE("frame " + std::to_string(frame++));
        s.act(h.input());
        h.Step();
        ASSERT_EQ(Input::touchCount(), s.count);
        if (s.count == 0) continue;
        Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 7);
        EXPECT_EQ(t.phase, s.phase);
        EXPECT_EQ(t.position, s.position);
        EXPECT_EQ(t.deltaPosition, s.delta);
    }
}

// A tap shorter than a frame must still be seen to begin, or a tap reader never notices it.
TEST_F(InputTest, AFingerThatLandsAndLiftsBetweenTwoFramesBeginsThenEnds) {
    h.input().Touch(3, {50, 60});
    h.input().Lift(3);
    // The lift has already happened, but its end is held back a frame: Began now, Ended in the
    // next, then gone.
    h.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    h.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    h.Step();
    EXPECT_EQ(Input::touchCount(), 0);

    // Platforms reuse finger ids: a second quick tap with the same id lands while the first one's
    // end is still to be shown. Each tap keeps its own life.
    h.input().Touch(3, {1, 1});
    h.input().Lift(3);
    h.Step();
    h.input().Touch(3, {2, 2});
    h.Step();
    // Both taps were injected with id 3, so the id alone does not tell them apart; the first keeps
    // its own position of (1, 1) while it ends. A frame later the second tap moves from index 1 to
    // index 0, so an index does not follow a finger either.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(1, 1));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    h.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

// Finger 5 lands before finger 2, so sorting by id would fail here.
TEST_F(InputTest, FingersAreListedInTheOrderTheyLanded) {
    h.input().Touch(5, {1, 1});
    h.Step();
    h.input().Touch(2, {9, 9});
    h.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    h.input().Lift(5);
    h.Step();
    // The first step shows finger 5 as Ended and this one drops it, which moves finger 2 up to
    // index 0.
    h.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    // Out of range: an empty touch and a log line, not a crash.
    EXPECT_EQ(Input::GetTouch(4).fingerId, 0);
    EXPECT_TRUE(Log::Contains("GetTouch(4)"));
}

TEST_F(InputTest, ThePrimaryMouseButtonGoesDownOnceWithItsPosition) {
    h.input().MouseDown({320, 40});
    // The press has not been stepped yet, so the ten frames include the one that shows it.
    EXPECT_EQ(CountFrames(10, [] { return Input::GetMouseButtonDown(0); }), 1);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(320, 40));
    EXPECT_FALSE(Input::GetMouseButton(1));
    h.input().MouseUp();
    h.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(7));
}

TEST_F(InputTest, TheScreenSizeIsWhatTheBackendLastSetAndStaysSane) {
    Input::SetScreenSize(1080, 1920);
    EXPECT_EQ(Input::screenWidth(), 1080);
    EXPECT_EQ(Input::screenHeight(), 1920);
    // A zero width is refused with a log line, and the width from the last good call stays.
    Input::SetScreenSize(0, 500);
    EXPECT_EQ(Input::screenWidth(), 1080);
    EXPECT_TRUE(Log::Contains("screen size"));
}

// The latest press names the device, and holding or letting go changes nothing; a finger that also
// arrives as a click (as touch platforms report it) counts as a finger.
TEST_F(InputTest, TheLastDeviceIsTheOneOfTheLatestPress) {
    h.Step();
    EXPECT_EQ(Input::lastDevice(), InputDevice::None);
    struct Case {
        const char* what;
        std::function<void(InputInjector&)> press, release;
        InputDevice device;
    };
    // Neighbouring cases name different devices, so an answer left over from the previous case
    // would fail. In the finger case the click is injected after the touch, and Touch must still
    // win.
    const Case cases[] = {
        {"key", [](InputInjector& in) { in.Press(KeyCode::Return); }, [](InputInjector& in) { in.Release(KeyCode::Return); },
         InputDevice::Keyboard},
        {"pad button", [](InputInjector& in) { in.PressButton(GamepadButton::South); },
         [](InputInjector& in) { in.ReleaseButton(GamepadButton::South); }, InputDevice::Gamepad},
        {"mouse", [](InputInjector& in) { in.MouseDown({10, 10}); }, [](InputInjector& in) { in.MouseUp(); }, InputDevice::Mouse},
        {"stick", [](InputInjector& in) { in.Stick(1, 0); }, [](InputInjector& in) { in.Stick(0, 0); }, InputDevice::Gamepad},
        {"finger and click", [](InputInjector& in) { in.Touch(1, {5, 5}); in.MouseDown({5, 5}); },
         [](InputInjector& in) { in.Lift(1); in.MouseUp(); }, InputDevice::Touch},
        {"key again", [](InputInjector& in) { in.Press(KeyCode::Escape); }, [](InputInjector& in) { in.Release(KeyCode::Escape); },
         InputDevice::Keyboard},
    };
    for (const Case& c : cases) {
        c.press(h.input());
        h.Step();
        EXPECT_EQ(Input::lastDevice(), c.device) << c.what;
        h.Step(3);
        c.release(h.input());
        // Bringing the stick back to the centre or lifting a finger is input too, yet it must not
        // change the device.
        h.Step(2);
        EXPECT_EQ(Input::lastDevice(), c.device) << c.what << " once let go";
    }
}

// Uses no fixture because it needs two harnesses one after the other. The inner scope destroys the
// first with a key and a finger still held, and nothing of that may reach the second.
TEST(InputReset, AFreshHarnessStartsWithNothingHeld) {
    {
        Harness first;
        first.input().Press("Left");
        first.input().Touch(1, {0, 0});
        first.Step();
        ASSERT_TRUE(Input::GetButton("Left"));
    }
    Harness second;
    second.Step();
    EXPECT_FALSE(Input::GetButton("Left"));
    EXPECT_FALSE(Input::GetButtonDown("Left"));
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace pobbin
