/*
 * Feeds keyboard, swipe and on-screen button input into a small headless scene and compares the
 * commands that come out. The base fixture puts a command recorder and the three readers on one
 * object, so a test sends input, steps frames to let the readers run, and then compares the
 * recorded list in order. The pad fixture adds on-screen buttons to that scene and connects them
 * to the screen reader through a layout controller. Screen size and time scale are global:
 * TearDown resets the screen, and tests that stop time set the scale back to 1 before they expect
 * commands again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "tests/fixtures/UiBox.hpp"
#include "backends/headless/Harness.hpp"
#include "core/IControllable.hpp"
#include "input/ActionScreenButton.hpp"
#include "input/AxisScreenButton.hpp"
#include "input/GestureInputReader.hpp"
#include "input/KeyboardInputReader.hpp"
#include "input/ScreenInputController.hpp"
#include "input/ScreenInputReader.hpp"
#include "input/SubAxisScreenButton.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/Screen.hpp"
#include "platform/Time.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Sprite.hpp"

namespace pobbin {
namespace {

// Stands in for the hero: writes down each command.
class CommandLog : public Component, public IControllable {
public:
    // Names in order of arrival. Tests compare the entire vector, so a repeated or extra command
    // fails just as a missing one does.
    std::vector<std::string> commands;
    void ReceiveAxisInput(Direction d) override { commands.emplace_back(ToString(d)); }
    void ReceiveJumpInput() override { commands.emplace_back("Jump"); }
};

using Commands = std::vector<std::string>;

class InputReaderTest : public ::testing::Test {
protected:
    Harness h;
    CommandLog* log = nullptr;
    SceneObject* canvas = nullptr;

    // The screen size is set before the scene is built, so pixel positions mean the same in each
    // test: {500, 250} is the centre.
    void SetUp() override {
        Screen::width = 1000;
        Screen::height = 500;
        h.Build([&] {
            SceneObject* heroObject = SceneObject::Create("Hero");
            log = heroObject->AddComponent<CommandLog>();
            heroObject->AddComponent<KeyboardInputReader>();
            heroObject->AddComponent<GestureInputReader>();
            heroObject->AddComponent<ScreenInputReader>();
            canvas = SceneObject::Create("Canvas");
            canvas->AddComponent<Canvas>();
            RectTransform::Of(*canvas);
            SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        });
        h.Step();
    }
    void TearDown() override { Screen::ResetForTests(); }

    ScreenInputReader* screen() { return log->GetComponent<ScreenInputReader>(); }

    // An interface element with an image, by its lower-left corner and size in pixels.
    SceneObject* Box(const std::string& name, float x, float y, float w, float hgt, SceneObject* parent = nullptr) {
        return testing::UiBox(parent ? *parent : *canvas, name, x, y, w, hgt);
    }

    // Presses the bindings in one frame so that they compete with each other, then releases them
    // in the next so that a later call starts with nothing held. A call takes two frames.
    void PressKeys(std::initializer_list<const char*> bindings) {
        for (const char* b : bindings) h.input().Press(b);
        h.Step();
        for (const char* b : bindings) h.input().Release(b);
        h.Step();
    }
    void Swipe(Vector2 from, Vector2 to) { h.Swipe(from, to); }
};

// ---- keyboard

TEST_F(InputReaderTest, KeysGiveOneCommandPerFrameInBindingOrderAndNeverRepeat) {
    // The key stays down for 30 frames and still gives one command, since it is the press that
    // counts and not the holding.
    h.input().Press("Left");
    h.Step(30);
    h.input().Release("Left");
    h.Step();
    EXPECT_EQ(log->commands, Commands{"Left"});

    // The losing key comes first in each pair, so the order of pressing cannot explain the result.
    // Together the rows rank Down over Up and Up over Jump, with Left ahead of Up and Right ahead
    // of Down.
    const struct {
        std::initializer_list<const char*> pressed;
        const char* wins;
    } cases[] = {
        {{"Up", "Left"}, "Left"}, {{"Down", "Right"}, "Right"}, {{"Up", "Down"}, "Down"}, {{"Jump", "Up"}, "Up"},
        {{"Jump"}, "Jump"},
    };
    for (const auto& c : cases) {
        log->commands.clear();
        PressKeys(c.pressed);
        EXPECT_EQ(log->commands, Commands{c.wins}) << c.wins;
    }
}

// ---- swipes

Vector2 AtAngle(float degrees, float length = 100) {
    // Angles run counter-clockwise from +x with y pointing up, so AtAngle(90) is about {0, 100}.
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    return {length * std::cos(a), length * std::sin(a)};
}

// The angles fit a clockwise turn of 20 degrees followed by a look at the quadrant: 25 becomes 5
// and reads as Up, 15 becomes -5 and reads as Right, 115 becomes 95 and reads as Left, 205 becomes
// 185 and reads as Down. So Right covers about -70 to 20 degrees. Length is judged too: 24 pixels
// is still a tap and jumps, while 25 is a swipe.
TEST_F(InputReaderTest, SwipesTurnTwentyDegreesBeforeTheirQuadrantIsRead) {
    const struct {
        Vector2 movement;
        const char* command;
    } cases[] = {
        {{24, 0}, "Jump"},         {{0, -24}, "Jump"},        {{25, 0}, "Right"},        {{0, 1000}, "Up"},
        {{0, 100}, "Up"},          {{100, 0}, "Right"},       {{-100, 0}, "Left"},       {{0, -100}, "Down"},
        {AtAngle(15), "Right"},    {AtAngle(25), "Up"},       {AtAngle(115), "Left"},    {AtAngle(205), "Down"},
        {AtAngle(-60), "Right"},   {AtAngle(300), "Right"},
    };
    const Vector2 from{500, 250};
    for (const auto& c : cases) {
        log->commands.clear();
        Swipe(from, from + c.movement);
        EXPECT_EQ(log->commands, Commands{c.command}) << c.movement.x << "," << c.movement.y;
    }
}

TEST_F(InputReaderTest, ATouchOnTheInterfaceIsNeverAGesture) {
    // The box covers {0, 0} to {100, 100}, so a touch at {50, 50} lies on it.
    Box("JumpButton", 0, 0, 100, 100);
    h.Step();
    Swipe({50, 50}, {50, 300});  // starts on the button, ends on the stage
    Swipe({500, 300}, {50, 50});  // starts on the stage, ends on the button
    Swipe({50, 50}, {60, 55});    // a tap on the button
    EXPECT_TRUE(log->commands.empty());
    // The abandoned start above does not pair with the end of a touch begun on the button.
    Swipe({50, 50}, {500, 50});
    EXPECT_TRUE(log->commands.empty());
    // A swipe wholly on the stage still works, which shows that the silent ones were refused for
    // where they touched and left the reader usable.
    Swipe({500, 300}, {500, 400});
    EXPECT_EQ(log->commands, Commands{"Up"});
}

// If the cancelled start at {500, 300} were kept, the later lift at {900, 300} would make a
// movement of {400, 0} and log Right. The later touch has no start of its own to offer, because it
// begins on the button.
TEST_F(InputReaderTest, ACancelledTouchIsForgotten) {
    Box("JumpButton", 0, 0, 100, 100);
    h.input().Touch(0, {500, 300});
    h.Step();
    Input::EndTouch(0, true);  // the platform took the touch away
    h.Step();
    h.Step();
    // A later touch from the button onto the stage must not pair with the cancelled start.
    Swipe({50, 50}, {900, 300});
    EXPECT_TRUE(log->commands.empty());
}

// ---- stopped time

TEST_F(InputReaderTest, EveryReaderDropsInputWhileTimeIsStopped) {
    Time::timeScale = 0;
    PressKeys({"Up"});
    Swipe({500, 250}, {500, 400});
    // The screen reader is called directly, as this scene has no on-screen button to press.
    screen()->ReadAxisInput(Direction::Up);
    screen()->ReadActionInput();
    EXPECT_TRUE(log->commands.empty());

    // A swipe begun before the pause does not finish after it.
    Time::timeScale = 1;
    // The touch starts while time runs, one frame passes with time stopped, and the finger then
    // moves and lifts with time running again. Had the start survived the stop, the movement of
    // {0, 150} would log Up.
    h.input().Touch(0, {500, 250});
    h.Step();
    Time::timeScale = 0;
    h.Step();
    Time::timeScale = 1;
    h.input().Touch(0, {500, 400});
    h.Step();
    h.input().Lift(0);
    h.Step();
    EXPECT_TRUE(log->commands.empty());

    // A single Up shows that the readers work again and that nothing dropped during the stop was
    // saved for later.
    PressKeys({"Up"});
    EXPECT_EQ(log->commands, Commands{"Up"});
}

// Covers two ways of being off: the component disabled, and its object inactive. The last press is
// made with both back on, and finding only Down in the log means the earlier presses were dropped,
// not delayed.
TEST_F(InputReaderTest, ASwitchedOffScreenReaderDropsPresses) {
    screen()->SetEnabled(false);
    screen()->ReadAxisInput(Direction::Left);
    screen()->SetEnabled(true);
    log->gameObject().SetActive(false);
    screen()->ReadActionInput();
    log->gameObject().SetActive(true);
    screen()->ReadAxisInput(Direction::Down);
    EXPECT_EQ(log->commands, Commands{"Down"});
}

// This is a plain TEST because the fixture's hero has a recorder, and here the object must have no
// IControllable for the readers to find. They are checked after one frame.
TEST(InputReaderWithoutHeroTest, ReadersWithoutAControllableSwitchThemselvesOff) {
    Harness h;
    SceneObject* o = nullptr;
    h.Build([&] {
        o = SceneObject::Create("NotAHero");
        o->AddComponent<KeyboardInputReader>();
        o->AddComponent<GestureInputReader>();
        o->AddComponent<ScreenInputReader>();
    });
    h.Step();
    EXPECT_FALSE(o->GetComponent<KeyboardInputReader>()->enabled());
    EXPECT_FALSE(o->GetComponent<GestureInputReader>()->enabled());
    EXPECT_FALSE(o->GetComponent<ScreenInputReader>()->enabled());
}

// ---- the on-screen pad

class ScreenPadTest : public InputReaderTest {
protected:
    // These three stay null until BuildPad runs, so a test calls it before it touches them.
    AxisScreenButton* pad = nullptr;
    ActionScreenButton* jump = nullptr;
    ScreenInputController* layout = nullptr;
    // Each look has its own sprite object, so comparing pointers is enough to tell which one the
    // pad shows.
    std::shared_ptr<Sprite> idle = Sprite::Solid("idle", 4, 4, {}), up = Sprite::Solid("up", 4, 4, {}),
                            down = Sprite::Solid("down", 4, 4, {}), right = Sprite::Solid("right", 4, 4, {}),
                            left = Sprite::Solid("left", 4, 4, {});

    // A pad at the lower left with four 100-pixel parts around its centre (150, 150).
    void BuildPad(bool withAllImages = true) {
        SceneObject* layoutObject = Box("Layout", 0, 0, 1000, 500);
        // The layout spans the whole 1000 by 500 screen. With raycasts on, every point of the
        // screen would count as lying on an interface element.
        layoutObject->GetComponent<Image>()->raycastTarget = false;
        layout = layoutObject->AddComponent<ScreenInputController>();
        SceneObject* padObject = Box("Pad", 0, 0, 300, 300, layoutObject);
        // The pad's own square takes no hits either, which leaves the four parts and the jump
        // button as the targets.
        padObject->GetComponent<Image>()->raycastTarget = false;
        pad = padObject->AddComponent<AxisScreenButton>();
        pad->idleSprite = idle;
        // Leaving out this one image is enough to make the pad incomplete.
        pad->upSprite = withAllImages ? up : nullptr;
        pad->downSprite = down;
        pad->rightSprite = right;
        pad->leftSprite = left;
        struct Part {
            Direction d;
            float x, y;
        };
        // The coordinates are lower-left corners laid out as a plus. Right spans x 200 to 300 and
        // y 100 to 200, so the tests press it at its centre, {250, 150}.
        for (Part p : {Part{Direction::Up, 100, 200}, Part{Direction::Down, 100, 0}, Part{Direction::Right, 200, 100},
                       Part{Direction::Left, 0, 100}}) {
            SceneObject* sub = Box(ToString(p.d), p.x, p.y, 100, 100, padObject);
            sub->AddComponent<SubAxisScreenButton>()->direction = p.d;
            sub->SetActive(false);  // each part shows when the pad is set up
        }
        SceneObject* jumpObject = Box("Jump", 800, 0, 200, 200, layoutObject);
        jump = jumpObject->AddComponent<ActionScreenButton>();
        layout->axisScreenButton = pad;
        layout->actionScreenButton = jump;
        // Comes after the sprites and both button references are set, because activation depends
        // on them: a pad without its up image ends up hidden.
        layout->ActivateScreenInputs(screen());
        h.Step();
    }
    // Plays a frame after the event, so its effect can be checked on return. Different ids act as
    // different fingers.
    void Pointer(int id, Vector2 at, PointerPhase phase) {
        EventSystem::InjectPointer(id, at, phase);
        h.Step();
    }
    const Sprite* shown() const { return pad->GetComponent<Image>()->sprite.get(); }
};

TEST_F(ScreenPadTest, APartSendsItsDirectionOnceAndShowsItUntilReleased) {
    BuildPad();
    EXPECT_EQ(shown(), nullptr);  // set up without a refresh
    Pointer(0, {250, 150}, PointerPhase::Down);
    EXPECT_EQ(log->commands, Commands{"Right"});
    EXPECT_EQ(shown(), right.get());
    EXPECT_TRUE(Log::Contains("inputDirection: (1.0, 0.0, 0.0)"));
    h.Step(20);  // held: no repeat
    Pointer(0, {250, 150}, PointerPhase::Up);
    EXPECT_EQ(shown(), idle.get());
    EXPECT_EQ(log->commands, Commands{"Right"});

    // The finger leaves the part by moving to y = 600, above the 500-pixel screen. No Up event
    // follows, so the move alone has to bring back the idle look.
    Pointer(0, {150, 250}, PointerPhase::Down);
    Pointer(0, {150, 600}, PointerPhase::Move);  // slides off
    EXPECT_EQ(shown(), idle.get());
    EXPECT_EQ(log->commands, (Commands{"Right", "Up"}));
}

TEST_F(ScreenPadTest, ASecondPartPressedWhileOneIsHeldSendsNothing) {
    BuildPad();
    Pointer(0, {250, 150}, PointerPhase::Down);  // right, held
    Pointer(1, {150, 250}, PointerPhase::Down);  // up, with a second finger
    EXPECT_EQ(log->commands, Commands{"Right"});
    // The second finger lifting off "up" does not free the pad the first finger holds.
    Pointer(1, {150, 250}, PointerPhase::Up);
    EXPECT_EQ(shown(), right.get());
    // Had the lift just before freed the pad, this press would add Down to the log.
    Pointer(1, {150, 50}, PointerPhase::Down);
    Pointer(1, {150, 50}, PointerPhase::Up);
    EXPECT_EQ(log->commands, Commands{"Right"});
    Pointer(0, {250, 150}, PointerPhase::Up);
    // The same press counts now, because the finger that held the pad has lifted.
    Pointer(1, {150, 50}, PointerPhase::Down);
    EXPECT_EQ(log->commands, (Commands{"Right", "Down"}));
}

// Finger 0 never sends an Up event, so hiding the layout must itself end the hold. If the hold
// outlasted the hiding, the press on Left by finger 1 would be ignored.
TEST_F(ScreenPadTest, HidingTheLayoutWhileAPartIsHeldLeavesThePadFreeWhenItReturns) {
    BuildPad();
    Pointer(0, {250, 150}, PointerPhase::Down);
    layout->DeactivateInputs();
    h.Step();
    layout->ActivateScreenInputs(screen());
    h.Step();
    Pointer(1, {50, 150}, PointerPhase::Down);
    EXPECT_EQ(log->commands, (Commands{"Right", "Left"}));
}

TEST_F(ScreenPadTest, ThePadAndJumpButtonDropPressesWhileTimeIsStopped) {
    BuildPad();
    Time::timeScale = 0;
    // With time stopped the press must leave no trace at all: no command, no current button and no
    // change of image.
    pad->SetAxisInput(nullptr, Direction::Up);
    jump->Press();
    EXPECT_FALSE(pad->currentAxisButton);
    EXPECT_EQ(shown(), nullptr);
    Time::timeScale = 1;
    jump->Press();
    // The pad can send the action as well, so the two Jumps are one from the button and one from
    // the pad, both after time runs again.
    pad->SetActionInput();
    EXPECT_EQ(log->commands, (Commands{"Jump", "Jump"}));
}

TEST_F(ScreenPadTest, APadMissingAnImageIsHidden) {
    BuildPad(false);
    EXPECT_FALSE(pad->gameObject().activeSelf());
    EXPECT_TRUE(jump->gameObject().activeSelf());
    // The right part has its sprite, yet pressing its place does nothing, since one missing image
    // hides the pad as a whole. The jump button is unaffected.
    Pointer(0, {250, 150}, PointerPhase::Down);
    EXPECT_TRUE(log->commands.empty());
}

}  // namespace
}  // namespace pobbin
