/*
 * Plays tweens against a hand-driven clock and compares what they write with worked-out values.
 * Each test sets up a Harness before it makes objects or tweens, then moves time on with Step or
 * StepSeconds. Tweens come from the Tweens functions, are shaped by chained calls such as Eased
 * and WhenDone, and are watched through the Tween handle. The tests run from start values and
 * single properties, through loops and handle controls, to destroyed targets and callbacks that
 * change other tweens in the middle of an update. Many set a linear ease, so that a value in
 * mid-flight is the start plus the elapsed share of the distance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/Log.hpp"
#include "platform/Object.hpp"
#include "platform/Time.hpp"
#include "platform/TweenSystem.hpp"
#include "platform/Tweens.hpp"
#include "tests/fixtures/TweenFixture.hpp"

namespace pobbin {
namespace {

// The time one Step adds. Durations written as multiples of it place a completion in a chosen
// update: a tween of 2 * FRAME ends in the second Step.
constexpr float FRAME = 1.0f / 60.0f;

TEST(Tween, StartsAtTheNextUpdateAndReadsItsStartThen) {
    Harness h;
    SceneObject* o = MakeObject({0, 0, 0});
    Tween t = Tweens::MoveTo(o->transform(), {10, 0, 0}, 1).Eased(Ease::Linear);
    EXPECT_EQ(o->transform().position().x, 0.0f) << "building a tween must not move anything";
    EXPECT_FALSE(t.ended());
    // Moved between the build and the first update: that is where the tween starts from.
    o->transform().SetPosition({4, 0, 0});
    h.Step();
    // Six units remain from 4 to 10 and one frame is 1/60 of the duration, so x is 4.1. A start
    // read at build time would give about 0.17 instead.
    EXPECT_NEAR(o->transform().position().x, 4 + 6 * FRAME, 1e-4f);
}

// Both calls pin the start before the first update, so the later move of a to 4 must not count.
// Half way, a is at 5 (from 0) and b at 6 (from 2); a late read would put a at 7.
TEST(Tween, StartNowAndStartAtFixTheStartAtBuildTime) {
    Harness h;
    SceneObject* a = MakeObject({0, 0, 0});
    SceneObject* b = MakeObject({0, 0, 0});
    Tweens::MoveTo(a->transform(), {10, 0, 0}, 1).Eased(Ease::Linear).StartNow();
    Tweens::MoveTo(b->transform(), {10, 0, 0}, 1).Eased(Ease::Linear).StartAt(Vector3{2, 0, 0});
    a->transform().SetPosition({4, 0, 0});
    h.StepSeconds(0.5f);
    EXPECT_NEAR(a->transform().position().x, 5, 1e-3f);
    EXPECT_NEAR(b->transform().position().x, 6, 1e-3f);
}

TEST(Tween, TweenBuiltByACallbackWaitsForTheNextUpdate) {
    Harness h;
    SceneObject* o = MakeObject({0, 0, 0});
    Tween second;
    // Lasts two frames, so the callback runs inside the second Step and builds the other tween
    // while an update is under way.
    Tweens::MoveAxisTo(o->transform(), Axis::X, 1, 2 * FRAME).Eased(Ease::Linear).WhenDone([&] {
        second = Tweens::MoveAxisTo(o->transform(), Axis::Y, 1, 1).Eased(Ease::Linear);
    });
    h.Step(2);
    ASSERT_TRUE(second.valid());
    // The new tween must not get a share of the update that created it, or it would run one frame
    // ahead of tweens built outside callbacks.
    EXPECT_EQ(second.elapsed(), 0.0f);
    EXPECT_EQ(o->transform().position().y, 0.0f);
    h.Step();
    EXPECT_NEAR(o->transform().position().y, FRAME, 1e-4f);
}

// One row of the table below: build makes the tween, read fetches the property it drives, and half
// and end are the values expected after 0.5 and 1 second with a linear ease.
struct TransformCase {
    const char* name;
    std::function<Tween(Transform&)> build;
    // Has to read in the same space the tween writes in, since the object has a turned parent and
    // its world and local positions differ.
    std::function<Vector3(const Transform&)> read;
    Vector3 half;
    Vector3 end;
};

TEST(Tween, TransformTweensPassHalfWayAndLandOnTheirEnd) {
    // The object starts at local zero under a parent at x 10, so its world start is (10, 0, 0).
    // The world move to (4, 2, 0) is therefore at (7, 1, 0) half way, while the local move to (0,
    // 0, 4) is at (0, 0, 2). Scales start from 1, so going to 3 passes 2.
    const TransformCase cases[] = {
        {"world move under a parent", [](Transform& t) { return Tweens::MoveTo(t, {4, 2, 0}, 1); },
         [](const Transform& t) { return t.position(); }, {7, 1, 0}, {4, 2, 0}},
        {"local move", [](Transform& t) { return Tweens::LocalMoveTo(t, {0, 0, 4}, 1); },
         [](const Transform& t) { return t.localPosition(); }, {0, 0, 2}, {0, 0, 4}},
        {"world height", [](Transform& t) { return Tweens::MoveHeightTo(t, 6, 1); },
         [](const Transform& t) { return t.position(); }, {10, 3, 0}, {10, 6, 0}},
        {"local axis", [](Transform& t) { return Tweens::LocalMoveAxisTo(t, Axis::Z, -2, 1); },
         [](const Transform& t) { return t.localPosition(); }, {0, 0, -1}, {0, 0, -2}},
        {"uniform scale", [](Transform& t) { return Tweens::ScaleTo(t, 3, 1); },
         [](const Transform& t) { return t.localScale(); }, {2, 2, 2}, {3, 3, 3}},
        {"scale per axis", [](Transform& t) { return Tweens::ScaleTo(t, Vector3{0, 2, 0}, 1); },
         [](const Transform& t) { return t.localScale(); }, {0.5f, 1.5f, 0.5f}, {0, 2, 0}},
        {"one scale axis", [](Transform& t) { return Tweens::ScaleAxisTo(t, Axis::Y, 0, 1); },
         [](const Transform& t) { return t.localScale(); }, {1, 0.5f, 1}, {1, 0, 1}},
    };
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh harness for each row keeps objects and tweens of one case out of the next.
        Harness h;
        // A moved, turned parent: world tweens must still reach world values.
        SceneObject* parent = MakeObject({10, 0, 0});
        parent->transform().SetEulerAngles({0, 90, 0});
        SceneObject* o = MakeObject({0, 0, 0}, &parent->transform());
        // The ease is set here for all rows, as the half values hold only if half the time covers
        // half the way.
        Tween t = c.build(o->transform()).Eased(Ease::Linear);
        h.StepSeconds(0.5f);
        ExpectNear(c.read(o->transform()), c.half, 1e-3f);
        h.StepSeconds(0.5f);
        ExpectNear(c.read(o->transform()), c.end, 1e-4f);
        EXPECT_TRUE(t.completed());
    }
}

// Two tweens write the position of one object in the same frames. Each may change just its own
// axis: if one wrote back a whole position remembered from its start, it would undo the other and
// the end would not be (4, 2, 0).
TEST(Tween, OneAxisTweensLeaveTheOtherAxesToOthers) {
    Harness h;
    SceneObject* o = MakeObject({0, 0, 0});
    Tweens::MoveHeightTo(o->transform(), 2, 1);
    Tweens::MoveAxisTo(o->transform(), Axis::X, 4, 1);
    h.StepSeconds(1);
    ExpectNear(o->transform().position(), {4, 2, 0}, 1e-4f);
}

TEST(Tween, SnappedValuesAreWholeNumbersThroughout) {
    Harness h;
    SceneObject* o = MakeObject({0, 0, 0});
    // Keeps the default ease, since rounding has to hold whatever the curve gives. The negative y
    // end covers rounding below zero as well.
    Tweens::MoveTo(o->transform(), {3, -7, 5}, 1).Snapped();
    for (int i = 0; i < 60; ++i) {
        h.Step();
        Vector3 p = o->transform().position();
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.y, std::round(p.y));
        EXPECT_EQ(p.z, std::round(p.z));
    }
    // A tolerance of 0 asks for the exact end, not just for a whole number close to it.
    ExpectNear(o->transform().position(), {3, -7, 5}, 0);
}

// From 350 to 10 degrees the short way is 20 degrees through zero, the long way 340 back through
// 180. Staying within 20.01 degrees of the start on each frame rules out the long way, which a
// check of the end alone would miss.
TEST(Tween, RotationTakesTheShortWayAcrossZero) {
    Harness h;
    SceneObject* o = MakeObject();
    o->transform().SetEulerAngles({0, 350, 0});
    Quaternion start = o->transform().rotation();
    Tweens::RotateTo(o->transform(), Vector3{0, 10, 0}, 1).Eased(Ease::Linear);
    for (int i = 0; i < 60; ++i) {
        h.Step();
        EXPECT_LE(Quaternion::Angle(start, o->transform().rotation()), 20.01f) << "frame " << i;
        // Index 29 is the thirtieth step, half a second in: 10 of the 20 degrees are done and the
        // heading is 0, which is the identity rotation.
        if (i == 29) {
            EXPECT_LT(Quaternion::Angle(Quaternion::Identity(), o->transform().rotation()), 0.1f);
        }
    }
    EXPECT_NEAR(o->transform().eulerAngles().y, 10, 1e-2f);
}

TEST(Tween, JumpPeaksAtPowerAboveTheLineHalfWayAlong) {
    Harness h;
    SceneObject* o = MakeObject({0, 0, 0});
    // Default ease: the highest point above the sloped line must still sit over its middle.
    Tweens::JumpTo(o->transform(), {4, 1, 0}, 2, 1, 0.5f);
    // The starting lift lies far below any real one, so the first frame replaces it.
    float topLift = -1000, topX = 0;
    for (int i = 0; i < 30; ++i) {
        h.Step();
        Vector3 p = o->transform().position();
        EXPECT_NEAR(p.z, 0, 1e-6f);
        float lift = p.y - p.x / 4;  // the line climbs 1 over the 4 units of x
        if (lift > topLift) {
            topLift = lift;
            topX = p.x;
        }
    }
    // Half way along, the line is at x 2 and y 0.5, and the jump adds 2, so the peak is near y
    // 2.5. The x tolerance is wide because positions are sampled once a frame and the top is flat.
    EXPECT_NEAR(topX, 2, 0.15f);
    EXPECT_NEAR(topLift, 2, 0.01f);
    ExpectNear(o->transform().position(), {4, 1, 0}, 1e-5f);
}

// Three hops in 60 frames take 20 frames each. The end is as high as the start, so y is the height
// of the hop alone, with no slope to take off.
TEST(Tween, SeveralJumpsTouchTheLineBetweenHops) {
    Harness h;
    SceneObject* o = MakeObject({0, 0, 0});
    Tweens::JumpTo(o->transform(), {0, 0, 6}, 1, 3, 1).Eased(Ease::Linear);
    std::vector<float> heights;
    for (int i = 0; i < 60; ++i) {
        h.Step();
        heights.push_back(o->transform().position().y);
    }
    // Frames 10, 30, 50 are the middles of the hops, 20 and 40 the landings between them.
    for (int peak : {9, 29, 49}) EXPECT_NEAR(heights[static_cast<std::size_t>(peak)], 1, 0.01f);
    for (int land : {19, 39}) EXPECT_NEAR(heights[static_cast<std::size_t>(land)], 0, 0.01f);
    ExpectNear(o->transform().position(), {0, 0, 6}, 1e-5f);
}

// A kick pushes away by the given offset and settles back where it began. The elasticity decides
// whether it swings past the start: with 1 it must rise above 3.05 on the rebound, with 0 it must
// not.
TEST(Tween, KickSpringsBackToTheStart) {
    struct Case {
        float elasticity;
        bool passesStart;
    };
    for (Case c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.elasticity);
        Harness h;
        SceneObject* o = MakeObject({0, 3, 0});
        Tween t = Tweens::KickPosition(o->transform(), {0, -0.5f, 0}, 0.5f, 10, c.elasticity).Eased(Ease::OutCirc);
        // Both extremes begin at the resting height, so they record only movement away from it.
        float low = 3, high = 3;
        for (int i = 0; i < 30; ++i) {
            h.Step();
            low = std::min(low, o->transform().position().y);
            high = std::max(high, o->transform().position().y);
        }
        // The push is 0.5 down; reaching more than 0.3 of it shows that the kick really happened,
        // which the final position cannot tell.
        EXPECT_LT(low, 3 - 0.3f);
        EXPECT_EQ(high > 3 + 0.05f, c.passesStart);
        EXPECT_TRUE(t.completed());
        ExpectNear(o->transform().position(), {0, 3, 0}, 1e-6f);
    }
}

TEST(Tween, KickScaleRestsOnTheStartScale) {
    Harness h;
    SceneObject* o = MakeObject();
    Tweens::KickScale(o->transform(), {0.5f, 0.5f, 0.5f}, 0.3f, 6, 0.5f);
    h.StepSeconds(0.15f);
    EXPECT_NE(o->transform().localScale(), Vector3::One());
    // Brings the total to 0.35 seconds, past the 0.3 second duration, so the scale has come to
    // rest.
    h.StepSeconds(0.2f);
    ExpectNear(o->transform().localScale(), Vector3::One(), 1e-6f);
}

TEST(Tween, JitterFadesOutAndEndsOnTheStart) {
    Harness h;
    SceneObject* o = MakeObject({1, 2, 3});
    Tweens::JitterPosition(o->transform(), 1, 1.0f, 20, 90, false, true).Eased(Ease::Linear);
    float early = 0, late = 0;
    for (int i = 0; i < 60; ++i) {
        h.Step();
        float away = Vector3::Distance(o->transform().position(), {1, 2, 3});
        // Each axis may stray by the strength of 1, so the farthest corner lies at the square root
        // of 3, about 1.73.
        EXPECT_LE(away, std::sqrt(3.0f) + 1e-4f);
        // Compares the largest offset of the first 15 frames with that of the last 12. Single
        // frames would not do, as a jitter can pass near its start at any moment.
        if (i < 15) early = std::max(early, away);
        if (i >= 48) late = std::max(late, away);
    }
    EXPECT_GT(early, 0.3f);
    EXPECT_LT(late, early * 0.4f);
    ExpectNear(o->transform().position(), {1, 2, 3}, 1e-6f);
}

// Runs without fading, so the return to the start has to come from the end of the tween and not
// from a shrinking offset. The strength of 0 on y must keep that axis exactly still.
TEST(Tween, SnappedJitterMovesInWholeSteps) {
    Harness h;
    SceneObject* o = MakeObject({0, 0, 0});
    Tweens::JitterPosition(o->transform(), 0.5f, Vector3{3, 0, 3}, 10, 90, true, false);
    bool moved = false;
    for (int i = 0; i < 30; ++i) {
        h.Step();
        Vector3 p = o->transform().position();
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.z, std::round(p.z));
        EXPECT_EQ(p.y, 0.0f);
        // An object that stood still would pass all the rounding checks, so real movement is
        // recorded separately.
        moved = moved || p != Vector3::Zero();
    }
    EXPECT_TRUE(moved);
    ExpectNear(o->transform().position(), {0, 0, 0}, 0);
}

TEST(Tween, UnscaledTweensMoveWhileTimeIsFrozen) {
    Harness h;
    SceneObject* scaled = MakeObject();
    SceneObject* real = MakeObject();
    Tween a = Tweens::MoveAxisTo(scaled->transform(), Axis::X, 1, 0.5f);
    Tween b = Tweens::MoveAxisTo(real->transform(), Axis::X, 1, 0.5f).Unscaled();
    // Stops scaled time only: the first tween stays at 0 without ending, while the unscaled one
    // runs through its 0.5 seconds.
    Time::timeScale = 0;
    h.StepSeconds(1);
    EXPECT_EQ(scaled->transform().position().x, 0.0f);
    EXPECT_FALSE(a.ended());
    EXPECT_TRUE(b.completed());
    EXPECT_EQ(real->transform().position().x, 1.0f);
    // At half speed, one second of stepping is 0.5 seconds of scaled time, just the duration the
    // frozen tween still has to play.
    Time::timeScale = 0.5f;
    h.StepSeconds(1);
    EXPECT_TRUE(a.completed());
}

TEST(Tween, LoopsRepeatOrRunBackAndForth) {
    struct Case {
        LoopStyle style;
        // Position 1.5 seconds in, half way through the second round. It is 5 for both styles, one
        // rising and one falling, so only the next check can tell them apart.
        float at1_5;
        float end;
    };
    for (Case c : {Case{LoopStyle::Repeat, 5, 10}, Case{LoopStyle::BackAndForth, 5, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.style));
        Harness h;
        SceneObject* o = MakeObject();
        int done = 0;
        Tweens::MoveAxisTo(o->transform(), Axis::X, 10, 1).Eased(Ease::Linear).Looped(2, c.style).WhenDone([&] {
            ++done;
        });
        h.StepSeconds(0.75f);
        EXPECT_NEAR(o->transform().position().x, 7.5f, 1e-3f);
        h.StepSeconds(0.75f);
        float mid = o->transform().position().x;
        EXPECT_NEAR(mid, c.at1_5, 1e-3f);
        h.StepSeconds(0.25f);
        // Going up again after a restart, coming down on the way back.
        EXPECT_EQ(o->transform().position().x > mid, c.style == LoopStyle::Repeat);
        // At 1.75 seconds the first round is long over, yet the callback has not run: it belongs
        // to the whole tween, not to each round.
        EXPECT_EQ(done, 0);
        // Reaches 2.25 seconds, beyond both rounds. Repeat rests at 10, while BackAndForth has
        // come back to 0.
        h.StepSeconds(0.5f);
        EXPECT_EQ(done, 1);
        EXPECT_NEAR(o->transform().position().x, c.end, 1e-5f);
    }
}

TEST(Tween, EndlessLoopRunsUntilFinishedAtTheEndOfItsRound) {
    Harness h;
    SceneObject* o = MakeObject();
    int done = 0;
    Tween t = Tweens::MoveAxisTo(o->transform(), Axis::X, 1, 1).Looped(LOOP_FOREVER, LoopStyle::BackAndForth);
    // Attached through the handle after the tween was built; the handle refers to the running
    // tween, so this works like chaining.
    t.WhenDone([&] { ++done; });
    h.StepSeconds(10.5f);
    EXPECT_TRUE(t.running());
    EXPECT_TRUE(std::isinf(t.totalDuration()));
    t.Finish();  // round 10 runs forwards: its end is 1
    EXPECT_TRUE(t.completed());
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(o->transform().position().x, 1, 1e-6f);
}

// Walks one tween through its controls in order, each step relying on the state the last one left.
// Holding keeps the progress, replaying goes back to the start, cancelling leaves the value where
// it is without a callback, and finishing jumps to the end and runs the callback.
TEST(Tween, HoldResumeReplayCancelFinish) {
    Harness h;
    SceneObject* o = MakeObject();
    int done = 0;
    Tween t = Tweens::MoveAxisTo(o->transform(), Axis::X, 10, 1).Eased(Ease::Linear).WhenDone([&] { ++done; });
    h.StepSeconds(0.5f);
    t.Hold();
    float x = o->transform().position().x;
    h.StepSeconds(1);
    EXPECT_EQ(o->transform().position().x, x);
    EXPECT_TRUE(t.held());
    t.Resume();
    // The half second played before the hold still counts, so this makes 0.75 seconds and x is
    // 7.5. The held second adds nothing.
    h.StepSeconds(0.25f);
    EXPECT_NEAR(o->transform().position().x, 7.5f, 1e-3f);

    t.Replay();  // straight back to the start it read
    EXPECT_EQ(o->transform().position().x, 0.0f);
    h.StepSeconds(0.25f);
    EXPECT_NEAR(o->transform().position().x, 2.5f, 1e-3f);

    t.Cancel();
    x = o->transform().position().x;
    h.StepSeconds(1);
    EXPECT_EQ(o->transform().position().x, x);
    EXPECT_TRUE(t.ended());
    EXPECT_FALSE(t.completed());
    EXPECT_EQ(done, 0);

    t.Replay();  // an ended tween plays again
    h.StepSeconds(0.5f);
    t.Finish();
    EXPECT_EQ(o->transform().position().x, 10.0f);
    EXPECT_EQ(done, 1);
    // Once the tween has completed, neither call may run the callback again or turn the completed
    // state into a cancelled one.
    t.Finish();
    t.Cancel();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(t.completed());
}

// A default Tween refers to nothing. Controls and chained setters must accept it, and it reports
// itself as ended, so code waiting for the end of a tween does not wait forever on an empty
// handle.
TEST(Tween, AnEmptyHandleDoesNothing) {
    Harness h;
    Tween t;
    t.Cancel();
    t.Finish();
    t.Hold();
    t.Replay();
    t.Eased(Ease::InCirc).Delayed(1).WhenDone([] {});
    EXPECT_FALSE(t.valid());
    EXPECT_TRUE(t.ended());
    EXPECT_FALSE(t.running());
}

TEST(Tween, DelayWaitsBeforeReadingTheStart) {
    Harness h;
    SceneObject* o = MakeObject();
    Tweens::MoveAxisTo(o->transform(), Axis::X, 10, 1).Eased(Ease::Linear).Delayed(0.5f);
    h.StepSeconds(0.25f);
    o->transform().SetPosition({6, 0, 0});  // still waiting: this becomes the start
    // One second has passed in all, 0.5 of it delay, so the tween is half way from 6 to 10.
    // Reading the start before the delay would give 5.
    h.StepSeconds(0.75f);
    EXPECT_NEAR(o->transform().position().x, 8, 1e-3f);
}

TEST(Tween, AccessorTweensDriveAnyValue) {
    Harness h;
    SceneObject* o = MakeObject();
    // The component is the target of all three tweens, though two of them write to local
    // variables; IsAnimating finds them by that target and not by what they write.
    auto* probe = o->AddComponent<TweenProbe>();
    Color colour{1, 0, 0, 1};
    Vector2 size{100, 20};
    Tweens::FloatTo(probe, [probe] { return probe->value; }, [probe](float v) { probe->Set(v); }, 1, 1)
        .Eased(Ease::Linear);
    Tweens::ColorTo(probe, [&] { return colour; }, [&](const Color& c) { colour = c; }, Color{0, 0, 1, 0}, 1)
        .Eased(Ease::Linear);
    Tweens::Vector2To(probe, [&] { return size; }, [&](const Vector2& v) { size = v; }, {200, 40}, 1)
        .Eased(Ease::Linear);
    // Half way, the size is between (100, 20) and (200, 40), so (150, 30).
    h.StepSeconds(0.5f);
    EXPECT_NEAR(probe->value, 0.5f, 1e-3f);
    EXPECT_NEAR(colour.r, 0.5f, 1e-3f);
    EXPECT_NEAR(colour.b, 0.5f, 1e-3f);
    EXPECT_NEAR(size.x, 150, 0.1f);
    EXPECT_NEAR(size.y, 30, 0.1f);
    EXPECT_TRUE(Tweens::IsAnimating(probe));
    h.StepSeconds(0.5f);
    EXPECT_EQ(probe->value, 1.0f);
    EXPECT_EQ(colour, (Color{0, 0, 1, 0}));
    EXPECT_EQ(size, (Vector2{200, 40}));
    EXPECT_FALSE(Tweens::IsAnimating(probe));
}

// The setter takes a whole colour, so the tween has to read the current one each time and replace
// only its alpha. With a colour kept from the start, the red of 0.25 set in the middle would be
// lost.
TEST(Tween, FadeChangesOnlyTheAlpha) {
    Harness h;
    SceneObject* o = MakeObject();
    auto* probe = o->AddComponent<TweenProbe>();
    Color colour{1, 1, 1, 0};
    Tweens::FadeTo(probe, [&] { return colour; }, [&](const Color& c) { colour = c; }, 1, 1).Eased(Ease::Linear);
    h.StepSeconds(0.5f);
    colour.r = 0.25f;  // someone else recolours it meanwhile
    h.StepSeconds(0.5f);
    EXPECT_EQ(colour, (Color{0.25f, 1, 1, 1}));
}

TEST(Tween, IsAnimatingSeesWaitingHeldAndNestedTweens) {
    Harness h;
    SceneObject* a = MakeObject();
    SceneObject* b = MakeObject();
    SceneObject* idle = MakeObject();
    Tween waiting = Tweens::ScaleTo(a->transform(), 2, 1);
    // No update has run yet, so a tween that is only waiting to start counts already.
    EXPECT_TRUE(Tweens::IsAnimating(a->transform()));
    waiting.Hold();
    h.Step();
    EXPECT_TRUE(Tweens::IsAnimating(a->transform()));
    Sequence s = Sequence::Create();
    // The wait puts the move a second ahead. After one Step it has not begun, but its target must
    // still be reported through the sequence.
    s.Wait(1).Then(Tweens::MoveTo(b->transform(), {1, 0, 0}, 1));
    h.Step();
    EXPECT_TRUE(Tweens::IsAnimating(&b->transform()));
    EXPECT_FALSE(Tweens::IsAnimating(idle->transform()));
    EXPECT_FALSE(Tweens::IsAnimating(TweenTarget{}));
}

TEST(Tween, CancelAllOfStopsOnlyThatTargetEvenInsideSequences) {
    for (bool finish : {false, true}) {
        SCOPED_TRACE(finish);
        Harness h;
        SceneObject* a = MakeObject();
        SceneObject* b = MakeObject();
        int doneA = 0, doneSeq = 0;
        Tweens::MoveAxisTo(a->transform(), Axis::X, 4, 1).WhenDone([&] { ++doneA; });
        Tweens::ScaleTo(a->transform(), 3, 1);
        Tween onB = Tweens::MoveAxisTo(b->transform(), Axis::X, 4, 1);
        Sequence s = Sequence::Create();
        s.Then(Tweens::MoveHeightTo(a->transform(), 5, 1)).With(Tweens::MoveHeightTo(b->transform(), 5, 1));
        s.WhenDone([&] { ++doneSeq; });
        h.StepSeconds(0.5f);
        Vector3 posA = a->transform().position();
        // The three are the x move, the scale and the height move nested in the sequence. The
        // tweens of b are not counted, even the one that shares the sequence.
        EXPECT_EQ(Tweens::CancelAllOf(a->transform(), finish), 3);
        EXPECT_FALSE(Tweens::IsAnimating(a->transform()));
        EXPECT_EQ(doneA, finish ? 1 : 0);
        if (finish) {
            ExpectNear(a->transform().position(), {4, 5, 0}, 1e-5f);
            ExpectNear(a->transform().localScale(), {3, 3, 3}, 1e-5f);
        }
        // Makes 1.1 seconds in all, so the remaining tween of b and the sequence complete. Losing
        // one child must not stop the sequence or hold back its callback.
        h.StepSeconds(0.6f);
        EXPECT_TRUE(onB.completed());
        EXPECT_EQ(doneSeq, 1);
        ExpectNear(b->transform().position(), {4, 5, 0}, 1e-5f);
        if (!finish) ExpectNear(a->transform().position(), posA, 0);
    }
}

TEST(Tween, DestroyedTargetEndsItsTweensQuietly) {
    Harness h;
    SceneObject* o = MakeObject();
    auto* probe = o->AddComponent<TweenProbe>();
    int callbacks = 0;
    Tween move = Tweens::MoveTo(o->transform(), {5, 0, 0}, 1).WhenDone([&] { ++callbacks; });
    Tween value =
        Tweens::FloatTo(probe, [probe] { return probe->value; }, [probe](float v) { probe->Set(v); }, 1, 1)
            .WhenDone([&] { ++callbacks; });
    // Given the object as owner, the sequence must end with it, including the ThenCall step that
    // would have run after the scale.
    Sequence owned = Sequence::Create(o);
    owned.Then(Tweens::ScaleTo(o->transform(), 0, 1)).ThenCall([&] { ++callbacks; });
    owned.WhenDone([&] { ++callbacks; });
    h.StepSeconds(0.25f);
    Object::Destroy(o);
    h.Step();  // destroyed at the end of this frame
    h.StepSeconds(1);
    EXPECT_TRUE(move.ended());
    EXPECT_TRUE(value.ended());
    EXPECT_TRUE(owned.ended());
    EXPECT_FALSE(move.completed());
    EXPECT_EQ(callbacks, 0);
    // Ended handles are not enough: the system must also have let go of the tweens, or those of
    // destroyed objects would pile up.
    EXPECT_EQ(TweenSystem::Current()->liveCount(), 0u);
    // The handles stay usable after their target is gone.
    move.Replay();
    move.Finish();
    EXPECT_FALSE(move.completed());
}

// Here the target is gone before the tween is built. The tween has to end without calling its
// setter, even though it is stepped for twice its duration.
TEST(Tween, ATweenOfAStaleReferenceNeverWrites) {
    Harness h;
    SceneObject* o = MakeObject();
    Ref<TweenProbe> stale(o->AddComponent<TweenProbe>());
    Object::Destroy(o);
    h.Step();
    ASSERT_FALSE(stale);
    bool wrote = false;
    Tween t = Tweens::FloatTo(stale, [] { return 0.0f; }, [&](float) { wrote = true; }, 1, 0.1f);
    h.StepSeconds(0.2f);
    EXPECT_FALSE(wrote);
    EXPECT_TRUE(t.ended());
}

TEST(Tween, BoundOwnerEndsTheTweenWithIt) {
    Harness h;
    SceneObject* target = MakeObject();
    SceneObject* owner = MakeObject();
    int calls = 0;
    // The target outlives the test; only the bound owner is destroyed. The tween must stop short
    // of x 1 and skip its callback, as if its own target had gone.
    Tween t = Tweens::MoveTo(target->transform(), {1, 0, 0}, 1).Bind(owner).WhenDone([&] { ++calls; });
    h.StepSeconds(0.5f);
    Object::Destroy(owner);
    h.StepSeconds(1);
    EXPECT_TRUE(t.ended());
    EXPECT_EQ(calls, 0);
    EXPECT_LT(target->transform().position().x, 1.0f);
}

TEST(Tween, CallbacksMayCancelBuildAndFinishTweensDuringTheUpdate) {
    Harness h;
    SceneObject* o = MakeObject();
    std::vector<std::string> log;
    Tween later, other, built;
    // Built first, so it completes first in the update and meddles with the tweens after it.
    Tween first = Tweens::MoveAxisTo(o->transform(), Axis::X, 1, FRAME).WhenDone([&] {
        log.push_back("first done");
        later.Cancel();
        other.Finish();
        first.Replay();  // replaying itself from its own callback
        // Undoes the replay, so first stays ended and its callback does not log a second time.
        first.Cancel();
        built = Tweens::MoveAxisTo(o->transform(), Axis::Z, 1, FRAME).WhenDone([&] { log.push_back("built done"); });
    });
    later = Tweens::ScaleTo(o->transform(), 5, 1).WhenDone([&] { log.push_back("later done"); });
    other = Tweens::MoveHeightTo(o->transform(), 5, 1).WhenDone([&] { log.push_back("other done"); });
    // Finish runs the callback of other at once, inside that of first, hence the order in the log.
    // The cancelled tween logs nothing, and the newly built one waits for the next update.
    h.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"first done", "other done"}));
    EXPECT_TRUE(later.ended());
    EXPECT_EQ(o->transform().position().y, 5.0f);
    h.Step();
    EXPECT_EQ(log.back(), "built done");
    EXPECT_EQ(TweenSystem::Current()->liveCount(), 0u);
}

// The callback destroys the object that its own tween and the next one drive. The system must get
// through the callback and then check the target again before it updates the second tween, which
// ends without completing.
TEST(Tween, CompletionCallbackMayDestroyItsTarget) {
    Harness h;
    SceneObject* o = MakeObject();
    int calls = 0;
    Tween a = Tweens::MoveAxisTo(o->transform(), Axis::X, 1, FRAME).WhenDone([&] {
        ++calls;
        Engine::Current().DestroyNow(*o);  // at once, not at the end of the frame
    });
    // Updated after the first in the same pass, on an object that no longer exists.
    Tween b = Tweens::MoveAxisTo(o->transform(), Axis::Y, 1, FRAME).WhenDone([&] { ++calls; });
    h.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(b.ended());
    EXPECT_FALSE(b.completed());
    h.Step();
}

TEST(Tween, MisuseLogsAndCarriesOn) {
    Harness h;
    // Empties the log first, so that the messages found below can only come from this test.
    Log::Clear();
    SceneObject* o = MakeObject();
    Tween t = Tweens::MoveTo(o->transform(), {1, 0, 0}, -1);
    t.StartAt(Color{1, 0, 0, 1});
    t.Looped(0);
    EXPECT_TRUE(Log::Contains("negative or invalid duration"));
    EXPECT_TRUE(Log::Contains("does not fit this tween"));
    EXPECT_TRUE(Log::Contains("loop count below 1"));
    // The negative duration leaves no time to play, so the first update lands on the end; the
    // rejected start colour and loop count change nothing about that.
    h.Step();
    EXPECT_TRUE(t.completed());
    ExpectNear(o->transform().position(), {1, 0, 0}, 0);
}

// A plain world-position move is played from the system's packed list, any accessor tween through
// its node: driven alike, with every control used mid-flight, the two must agree frame by frame.
TEST(Tween, PlainMovesObeyEveryControlMidFlightExactlyLikeOtherTweens) {
    Harness h;
    SceneObject* a = MakeObject();
    SceneObject* b = MakeObject();
    Transform& tb = b->transform();
    int doneA = 0, doneB = 0;
    Tween moved = Tweens::MoveTo(a->transform(), {10, 4, -2}, 1).WhenDone([&] { ++doneA; });
    Tween accessed = Tweens::Vector3To(
                         b, [&tb] { return tb.position(); }, [&tb](const Vector3& p) { tb.SetPosition(p); },
                         {10, 4, -2}, 1)
                         .WhenDone([&] { ++doneB; });
    // Gives both handles the same call before the same Step, so a difference can only come from
    // how the two tweens are played.
    auto both = [&](auto&& call) {
        call(moved);
        call(accessed);
    };
    // The replay at frame 75 needs 60 steps and ends at about frame 134, so 150 frames also cover
    // some time after completion. The cancel at 70 comes 30 frames into the earlier replay, which
    // is why each callback runs just once.
    for (int frame = 0; frame < 150; ++frame) {
        if (frame == 10) both([](Tween& t) { t.Eased(Ease::InOutSine); });
        if (frame == 20) both([](Tween& t) { t.Hold(); });
        if (frame == 25) both([](Tween& t) { t.Resume(); });
        if (frame == 30) both([](Tween& t) { t.StartAt(Vector3{-5, 0, 0}); });
        if (frame == 40) both([](Tween& t) { t.Replay(); });
        if (frame == 70) both([](Tween& t) { t.Cancel(); });
        if (frame == 75) both([](Tween& t) { t.Replay(); });
        h.Step();
        // Compared exactly, with no tolerance, and with ASSERT so that the test stops at the first
        // frame that differs instead of reporting all those after it.
        ASSERT_EQ(a->transform().position(), b->transform().position()) << "frame " << frame;
        ASSERT_EQ(moved.elapsed(), accessed.elapsed()) << "frame " << frame;
        ASSERT_EQ(moved.running(), accessed.running()) << "frame " << frame;
        ASSERT_EQ(moved.completed(), accessed.completed()) << "frame " << frame;
    }
    EXPECT_EQ(doneA, 1);
    EXPECT_EQ(doneB, 1);
    EXPECT_EQ(a->transform().position(), (Vector3{10, 4, -2}));
}

// A callback of a tween updated earlier in the pass reaches into plain moves updated after it.
TEST(Tween, CallbacksReachPlainMovesLaterInTheSamePass) {
    Harness h;
    SceneObject* o = MakeObject();
    SceneObject* doomed = MakeObject();
    Tween cancelled, finished, orphaned;
    bool finishedDone = false;
    // Built before the three moves so that it is updated before them. Its five frames let the
    // moves get under way before its callback interferes.
    Tween trigger = Tweens::MoveAxisTo(o->transform(), Axis::X, 1, 5 * FRAME).WhenDone([&] {
        cancelled.Cancel();
        finished.Finish();
        Engine::Current().DestroyNow(*doomed);
    });
    SceneObject* c = MakeObject();
    SceneObject* f = MakeObject();
    cancelled = Tweens::MoveTo(c->transform(), {0, 10, 0}, 1);
    finished = Tweens::MoveTo(f->transform(), {0, 10, 0}, 1).WhenDone([&] { finishedDone = true; });
    orphaned = Tweens::MoveTo(doomed->transform(), {0, 10, 0}, 1);
    for (int i = 0; i < 4; ++i) h.Step();
    // The height after four steps. The fifth must leave it unchanged, since the cancel comes
    // before this move has its turn.
    float y = c->transform().position().y;
    EXPECT_GT(y, 0.0f);
    EXPECT_NEAR(cancelled.elapsed(), 4 * FRAME, 1e-5f);
    h.Step();
    EXPECT_TRUE(trigger.completed());
    EXPECT_EQ(c->transform().position().y, y) << "cancelled before its turn in the pass";
    EXPECT_TRUE(cancelled.ended());
    EXPECT_TRUE(finishedDone);
    EXPECT_EQ(f->transform().position().y, 10.0f);
    EXPECT_TRUE(orphaned.ended());
    EXPECT_FALSE(orphaned.completed());
    h.Step();
    EXPECT_EQ(TweenSystem::Current()->liveCount(), 0u);
}

}  // namespace
}  // namespace pobbin
