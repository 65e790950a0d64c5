/*
 * Checks when the hero's controls and trail go off for the opening show and come back after it.
 * StartAnimation switches both off, and they return once the platform show and the pickable show
 * have both reported their end, in either order, with no tutorial open. The first tests call the
 * listener directly, while the last one drives it through the events of real shows. ListeningHero
 * belongs inside h.Build, and a frame has to pass before the listener is used.
 */
#include "tests/mechanics/PickableStageFixture.hpp"

#include "core/UnitAnimationListener.hpp"
#include "mechanics/StartPickables.hpp"
#include "mechanics/StartPlatforms.hpp"
#include "platform/render/TrailRenderer.hpp"

using namespace pobbin;
using namespace pobbin::testing;

namespace {

// Stands in for an input reader: all the listener does with one is switch it on and off.
struct FakeReader : Component {};

class UnitAnimationListenerTest : public PickableStageFixture {
protected:
    UnitAnimationListener* listener = nullptr;
    FakeReader *keys = nullptr, *gesture = nullptr, *screen = nullptr;
    TrailRenderer* trail = nullptr;
    bool tutorial = false;
    int controlTypeCalls = 0;
    CountedEvent started, platformsDone, pickablesDone;

    void SetUp() override {
        PickableStageFixture::SetUp();
        flow.tutorial = [this] { return tutorial; };
        // The game manager enables the readers of the chosen control type: here, the gestures.
        flow.onControlType = [this] {
            // Only the gesture reader is enabled here, so the keys coming on is the listener's own
            // doing, and the screen reader staying off shows that it leaves the touch choice to
            // this callback.
            ++controlTypeCalls;
            gesture->SetEnabled(true);
        };
    }

    void ListeningHero() {
        Hero(0, 0, Direction::Up);
        SceneObject& o = hero->gameObject();
        keys = o.AddComponent<FakeReader>();
        gesture = o.AddComponent<FakeReader>();
        screen = o.AddComponent<FakeReader>();
        trail = SceneObject::Create("Trail", &o.transform())->AddComponent<TrailRenderer>();
        // A recognisable length: the tests expect 0 during the show and exactly 0.4 again
        // afterwards.
        trail->time = 0.4f;
        listener = o.AddComponent<UnitAnimationListener>();
        listener->stageFlow = &flow;
        listener->keys = keys;
        listener->gesture = gesture;
        listener->screen = screen;
    }
    void ExpectControls(bool keysOn, bool gestureOn) {
        EXPECT_EQ(keys->enabled(), keysOn);
        EXPECT_EQ(gesture->enabled(), gestureOn);
        // This rejects the screen reader only while the keys are expected off. With keysOn true it
        // passes whatever the reader's state, so tests that care check the reader separately.
        EXPECT_FALSE(screen->enabled() && !keysOn);
    }
};

struct Order {
    bool platformFirst;
    bool inTutorial;
};
class UnitAnimationListenerOrderTest : public UnitAnimationListenerTest, public ::testing::WithParamInterface<Order> {};

TEST_P(UnitAnimationListenerOrderTest, ControlsComeOnOnlyWhenBothShowsEndedAndNoTutorialShows) {
    const Order order = GetParam();
    h.Build([&] { ListeningHero(); });
    h.Step();
    // The test never assigns backTrail, so the listener has to find the trail under the hero by
    // itself.
    EXPECT_EQ(listener->backTrail.Get(), trail);
    tutorial = order.inTutorial;

    listener->StartAnimation();
    ExpectControls(false, false);
    EXPECT_FALSE(screen->enabled());
    EXPECT_EQ(trail->time, 0);
    // The first of the two ends, whichever it is, must change nothing.
    order.platformFirst ? listener->PlatformEnded() : listener->PickablesEnded();
    ExpectControls(false, false);
    EXPECT_EQ(trail->time, 0);
    EXPECT_EQ(controlTypeCalls, 0);

    order.platformFirst ? listener->PickablesEnded() : listener->PlatformEnded();
    if (order.inTutorial) {
        ExpectControls(false, false);
        EXPECT_EQ(controlTypeCalls, 0);
        // The tutorial closes and the game manager starts play.
        tutorial = false;
        // Both ends came while the tutorial was open and were not acted on, so this call is what
        // brings the controls back.
        listener->EnableControls();
    }
    ExpectControls(true, true);
    EXPECT_FALSE(screen->enabled()) << "not the chosen control type";
    // One call in all four cases, so the tutorial path does not apply the control type twice.
    EXPECT_EQ(controlTypeCalls, 1);
    EXPECT_FLOAT_EQ(trail->time, 0.4f);
}

INSTANTIATE_TEST_SUITE_P(Orders, UnitAnimationListenerOrderTest,
                         ::testing::Values(Order{true, false}, Order{false, false}, Order{true, true},
                                           Order{false, true}),
                         [](const auto& info) {
                             // Order{false, true}, for example, is named PickablesFirstInTutorial.
                             return std::string(info.param.platformFirst ? "PlatformFirst" : "PickablesFirst") +
                                    (info.param.inTutorial ? "InTutorial" : "");
                         });

TEST_F(UnitAnimationListenerTest, TutorialSwitchesControlsOffAndASecondShowKeepsTheTrail) {
    h.Build([&] { ListeningHero(); });
    h.Step();
    // Entering the tutorial state switches the controls off; EnableControls waits for it to close.
    listener->DisableControls();
    tutorial = true;
    listener->EnableControls();
    ExpectControls(false, false);
    tutorial = false;

    listener->StartAnimation();
    // The trail's time is already 0 here, so saving it again would restore 0 instead of 0.4.
    listener->StartAnimation();  // a second start while the trail is off must not lose its length
    listener->PlatformEnded();
    listener->PickablesEnded();
    EXPECT_FLOAT_EQ(trail->time, 0.4f);
    ExpectControls(true, true);
}

// The stage's wiring as authored: the platform show's start and both completions reach the hero.
TEST_F(UnitAnimationListenerTest, WiredStageShowTurnsControlsOnAfterTheLaterOfBothShows) {
    StartPlatforms* platforms = nullptr;
    StartPickables* pickables = nullptr;
    // Short frames keep the shows' ends close to their nominal times, which the checks at 2.7 s
    // and 3.1 s rely on.
    h.backend().SetFrameStep(0.01f);
    h.Build([&] {
        Layout({"...", "..."});
        ListeningHero();
        for (int i = 0; i < 3; ++i) TaggedPickable(i, 1);
        platforms = SceneObject::Create("Start Platforms")->AddComponent<StartPlatforms>();
        platforms->AllPlatformsAnimationStarted = &started.event;
        platforms->AllPlatformsAnimationCompleted = &platformsDone.event;
        pickables = SceneObject::Create("Start Pickables")->AddComponent<StartPickables>();
        pickables->delay = 1.5f;
        pickables->delayBetweenPicks = 0.5f;  // ends at 3 s, after the platforms (2.5 s)
        pickables->AllPickablesAnimationCompleted = &pickablesDone.event;
        // The handlers read the listener only when an event is raised, after ListeningHero has set
        // it.
        started.onRaise = [this] { listener->StartAnimation(); };
        platformsDone.onRaise = [this] { listener->PlatformEnded(); };
        pickablesDone.onRaise = [this] { listener->PickablesEnded(); };
        for (CountedEvent* e : {&started, &platformsDone, &pickablesDone}) Wire(*e);
    });
    h.Step();
    platforms->PlayAnimation();
    pickables->PlayAnimation();
    ExpectControls(false, false);
    // 2.7 s falls between the platforms' end at 2.5 s and the pickables' at 3 s, so just one show
    // has finished.
    h.StepSeconds(2.7f);
    EXPECT_EQ(platformsDone.raised, 1);
    EXPECT_EQ(pickablesDone.raised, 0);
    ExpectControls(false, false);
    // 2.7 + 0.4 = 3.1 s, just past the later end.
    h.StepSeconds(0.4f);
    EXPECT_EQ(pickablesDone.raised, 1);
    ExpectControls(true, true);
    ExpectAt(0, 0);
}

}  // namespace
