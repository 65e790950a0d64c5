/*
 * Feeds hand-made SDL events to the translator and reads the result back through the static Input
 * state. Events handed to Handle are read after the next Input::BeginFrame, so the tests keep that
 * order: handle, begin a frame, check. They cover keys, gamepad, mouse, touch and loss of focus.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "backends/sdl/InputTranslator.hpp"
#include "platform/Input.hpp"

using namespace pobbin;

namespace {

SDL_Event Key(SDL_Keycode k, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    return e;
}

// SDL_Event is a union, and motion and button events keep their coordinates in different members,
// so the member filled must match the type.
SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// Input is shared by the whole process, so it is reset on both sides of a test to keep held
// buttons from leaking into the next one.
struct InputTranslatorTest : ::testing::Test {
    void SetUp() override { Input::ResetForTests(); }
    void TearDown() override { Input::ResetForTests(); }
};

TEST_F(InputTranslatorTest, KeysAndPadDriveTheGameBindings) {
    struct Case {
        SDL_Keycode key;
        const char* binding;
    };
    const Case keys[] = {{SDLK_LEFT, "Left"}, {SDLK_a, "Left"},   {SDLK_RIGHT, "Right"}, {SDLK_d, "Right"},
                         {SDLK_UP, "Up"},     {SDLK_w, "Up"},     {SDLK_DOWN, "Down"},   {SDLK_s, "Down"},
                         {SDLK_SPACE, "Jump"}, {SDLK_ESCAPE, "Start"}};
    InputTranslator t;
    for (const Case& c : keys) {
        t.Handle(Key(c.key, true));
        Input::BeginFrame();
        EXPECT_TRUE(Input::GetButtonDown(c.binding)) << c.binding << " from key " << c.key;
        // The release matters for the next case too: two keys share each direction, and A pressed
        // while Left was still held would not be a fresh press.
        t.Handle(Key(c.key, false));
        Input::BeginFrame();
        EXPECT_FALSE(Input::GetButton(c.binding)) << c.binding;
    }
    EXPECT_EQ(InputTranslator::KeyFor(SDLK_AC_BACK), KeyCode::Escape) << "a phone's back button is the back key";

    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    t.Handle(pad);
    SDL_Event stick{};
    stick.type = SDL_CONTROLLERAXISMOTION;
    stick.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    stick.caxis.value = -32767;  // pushed away from the player: SDL's y points down
    t.Handle(stick);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_NEAR(Input::GetGamepadAxis(GamepadAxis::LeftY), 1.0f, 1e-3f);
    // The stick has to drive the direction binding as well as report its raw axis.
    EXPECT_TRUE(Input::GetButton("Up"));
}

TEST_F(InputTranslatorTest, MouseIsAFingerOnlyOnMobileAndPositionsAreDrawablePixelsYUp) {
    for (bool mobile : {false, true}) {
        Input::ResetForTests();
        InputTranslator t(mobile);
        t.SetSizes({1280, 720}, {2560, 1440});  // a high-density screen
        t.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50));
        Input::BeginFrame();
        EXPECT_TRUE(Input::GetMouseButtonDown(0));
        // Window points are doubled to drawable pixels, then y is flipped: (100, 50) becomes (200,
        // 100), and 1440 - 100 = 1340.
        EXPECT_EQ(Input::mousePosition(), Vector2(200, 1340));
        EXPECT_EQ(Input::screenWidth(), 2560);
        ASSERT_EQ(Input::touchCount(), mobile ? 1 : 0);
        if (!mobile) continue;
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
        EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 1340));

        t.Handle(Mouse(SDL_MOUSEMOTION, 300, 50));  // a swipe to the right
        Input::BeginFrame();
        ASSERT_EQ(Input::touchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
        // 200 window points to the right are 400 drawable pixels.
        EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(400, 0));

        t.Handle(Mouse(SDL_MOUSEBUTTONUP, 300, 50));
        Input::BeginFrame();
        ASSERT_EQ(Input::touchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
        // An ended touch is reported for one frame and is gone in the next.
        Input::BeginFrame();
        EXPECT_EQ(Input::touchCount(), 0);
    }
}

// Key and button releases may never arrive once the window has lost focus, so the loss itself must
// let go of what is held.
TEST_F(InputTranslatorTest, LosingFocusReleasesEverything) {
    InputTranslator t(true);
    t.Handle(Key(SDLK_LEFT, true));
    t.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    Input::BeginFrame();
    ASSERT_TRUE(Input::GetButton("Left"));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    t.Handle(focus);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetButton("Left"));
    EXPECT_FALSE(Input::GetMouseButton(0));
    ASSERT_EQ(Input::touchCount(), 1);
    // The finger is reported as canceled, not ended, so an interrupted touch can be told from a
    // finished one.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

}  // namespace
