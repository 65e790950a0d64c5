/*
 * Builds timelines of tweens and callbacks, lets the harness advance the clock, and compares
 * positions, scales and recorded calls with values worked out from the timeline. Then, With, At,
 * Wait and the callback calls place the pieces, and this has to happen before the first frame,
 * because a sequence that has started refuses changes. Tests that look at a tween halfway use
 * linear easing, while those that look at end values or the order of calls can keep the default.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.hpp"
#include "platform/Time.hpp"
#include "platform/TweenSystem.hpp"
#include "platform/Tweens.hpp"
#include "tests/fixtures/TweenFixture.hpp"

namespace pobbin {
namespace {

// Makes progress proportional to time, so expected values can be read off the clock. With a
// quadratic Out curve, half the time would already give 0.75 of the way.
Tween Linear(Tween t) { return t.Eased(Ease::Linear); }

TEST(TweenSequence, WithRunsAlongsideTheLastPlacedThenAfterEverything) {
    Harness h;
    SceneObject* o = MakeObject();
    Transform& t = o->transform();
    Sequence s = Sequence::Create(o);
    s.Then(Linear(Tweens::MoveAxisTo(t, Axis::X, 2, 1)))
        .With(Linear(Tweens::ScaleTo(t, 3, 1)))
        .Then(Linear(Tweens::MoveAxisTo(t, Axis::Z, 4, 1)));
    // The X move and the scaling share the first second and the Z move takes the next, so three
    // tweens of one second last 2 s. At 0.5 s the scale is halfway from 1 to 3, and at 1.5 s z is
    // half of 4.
    EXPECT_FLOAT_EQ(s.duration(), 2);
    h.StepSeconds(0.5f);
    EXPECT_NEAR(t.position().x, 1, 1e-3f);
    EXPECT_NEAR(t.localScale().x, 2, 1e-3f);
    EXPECT_EQ(t.position().z, 0.0f);
    h.StepSeconds(1);
    EXPECT_NEAR(t.position().z, 2, 1e-3f);
    EXPECT_FALSE(s.ended());
    h.StepSeconds(0.5f);
    EXPECT_TRUE(s.completed());
    ExpectNear(t.position(), {2, 0, 4}, 1e-5f);
}

TEST(TweenSequence, WithInAnEmptySequenceStartsAtZero) {
    Harness h;
    SceneObject* o = MakeObject();
    Sequence s = Sequence::Create();
    // There is no earlier tween to join, so the first With begins at zero and the second joins it
    // there. The longer of the two sets the duration.
    s.With(Linear(Tweens::MoveAxisTo(o->transform(), Axis::X, 1, 1)))
        .With(Linear(Tweens::MoveAxisTo(o->transform(), Axis::Y, 1, 0.5f)));
    EXPECT_FLOAT_EQ(s.duration(), 1);
    h.StepSeconds(0.25f);
    EXPECT_NEAR(o->transform().position().x, 0.25f, 1e-3f);
    EXPECT_NEAR(o->transform().position().y, 0.5f, 1e-3f);
}

TEST(TweenSequence, AtPlacesATweenAtItsTimeAndWaitLeavesAGap) {
    Harness h;
    SceneObject* o = MakeObject();
    Transform& t = o->transform();
    Sequence s = Sequence::Create();
    s.Then(Linear(Tweens::MoveAxisTo(t, Axis::X, 1, 0.5f)))
        .Wait(0.5f)
        .Then(Linear(Tweens::MoveAxisTo(t, Axis::Z, 1, 0.5f)))
        .At(0.25f, Linear(Tweens::MoveAxisTo(t, Axis::Y, 1, 0.5f)));
    // X runs from 0 to 0.5 s, the gap lasts until 1 s and Z ends at 1.5 s. The Y move placed at
    // 0.25 s lies inside that span and adds nothing. The checks fall at 0.5 s, halfway through Y,
    // at 0.9 s, in the gap, and at 1.25 s, halfway through Z.
    EXPECT_FLOAT_EQ(s.duration(), 1.5f);
    h.StepSeconds(0.5f);
    EXPECT_NEAR(t.position().y, 0.5f, 1e-3f);
    h.StepSeconds(0.4f);
    EXPECT_EQ(t.position().z, 0.0f) << "the gap is still running";
    h.StepSeconds(0.35f);
    EXPECT_NEAR(t.position().z, 0.5f, 1e-3f);
}

TEST(TweenSequence, EachTweenReadsItsStartWhenItsTurnComes) {
    // Long frames cross several tweens in one update; each must still start where the last one ended.
    for (float frame : {1.0f / 60, 0.3f}) {
        SCOPED_TRACE(frame);
        Harness h(frame);
        SceneObject* o = MakeObject();
        Transform& t = o->transform();
        Sequence s = Sequence::Create();
        s.Then(Linear(Tweens::MoveAxisTo(t, Axis::X, 2, 0.2f)))
            .Then(Linear(Tweens::MoveAxisTo(t, Axis::X, 4, 0.2f)))
            .Then(Linear(Tweens::MoveAxisTo(t, Axis::X, 8, 0.4f)));
        // Adding 0.5 rounds to the nearest frame count: 36 short frames or 2 long ones. The first
        // long frame ends at 0.3 s, past the whole first tween and half of the second. At 0.6 s
        // the last tween is halfway from 4 to 8, hence 6; a start read while building would have
        // been 0 and given 4.
        h.Step(static_cast<int>(0.6f / frame + 0.5f));  // 0.6 s: half-way through the last
        EXPECT_NEAR(t.position().x, 6, 1e-3f);
        h.StepSeconds(0.3f);
        EXPECT_EQ(t.position().x, 8.0f);
    }
}

TEST(TweenSequence, NestedSequencePlaysInItsSlot) {
    Harness h;
    SceneObject* o = MakeObject();
    Transform& t = o->transform();
    Sequence inner = Sequence::Create();
    inner.Then(Linear(Tweens::MoveAxisTo(t, Axis::Y, 1, 0.5f))).Then(Linear(Tweens::MoveAxisTo(t, Axis::Y, 0, 0.5f)));
    Sequence outer = Sequence::Create();
    // The inner sequence fills the second from 1 to 2, so the checks at 1.25 s and 1.75 s see y at
    // the same height, once rising and once falling. The scaling must wait for the whole inner
    // sequence, not just its first tween.
    outer.Then(Linear(Tweens::MoveAxisTo(t, Axis::X, 1, 1))).Then(inner).Then(Linear(Tweens::ScaleTo(t, 2, 1)));
    EXPECT_FLOAT_EQ(outer.duration(), 3);
    h.StepSeconds(1.25f);
    EXPECT_NEAR(t.position().y, 0.5f, 1e-3f);
    h.StepSeconds(0.5f);
    EXPECT_NEAR(t.position().y, 0.5f, 1e-3f);  // on its way down
    EXPECT_EQ(t.localScale().x, 1.0f);
    h.StepSeconds(1.25f);
    EXPECT_TRUE(inner.completed());
    EXPECT_TRUE(outer.completed());
    EXPECT_EQ(t.localScale().x, 2.0f);
}

TEST(TweenSequence, CallbacksRunOnceInTimelineOrderAndTheSequenceCompletesLast) {
    // The first frame of 0.3 s crosses the start, the end of b and the call at 0.25 s in one
    // update, and they must still run in order of time.
    for (float frame : {1.0f / 60, 0.3f}) {
        SCOPED_TRACE(frame);
        Harness h(frame);
        SceneObject* o = MakeObject();
        Transform& t = o->transform();
        std::vector<std::string> calls;
        // The returned callback holds the list by reference, so the list has to outlive the
        // sequence's updates, and keeps its own copy of the text pointer.
        auto note = [&calls](const char* what) { return [&calls, what] { calls.push_back(what); }; };
        Sequence s = Sequence::Create();
        s.ThenCall(note("start"))
            .Then(Tweens::MoveAxisTo(t, Axis::X, 1, 0.5f).WhenDone(note("a done")))
            .ThenCall(note("after a"))
            .With(Tweens::MoveAxisTo(t, Axis::Y, 1, 0.1f).WhenDone(note("b done")))
            .CallAt(0.25f, note("at 0.25"))
            .Then(Tweens::MoveAxisTo(t, Axis::Z, 1, 0.5f).Delayed(0.25f).WhenDone(note("c done")))
            .ThenCall(note("end"));
        s.WhenDone(note("sequence done"));
        // The tween c is placed at 0.5 s, waits 0.25 s and runs for 0.5 s, so it ends at 1.25 s.
        // Its delay counts towards the duration.
        EXPECT_FLOAT_EQ(s.duration(), 1.25f);
        h.StepSeconds(1.2f);
        EXPECT_FALSE(s.ended()) << "c's delay keeps the sequence running";
        h.StepSeconds(3);
        // b joins a (the tween placed last), not the callback placed after it.
        const std::vector<std::string> expected = {"start", "b done", "at 0.25", "a done", "after a",
                                                   "c done", "end", "sequence done"};
        EXPECT_EQ(calls, expected);
    }
}

TEST(TweenSequence, BuiltHeldItWaitsUntilResumed) {
    Harness h;
    SceneObject* o = MakeObject();
    Sequence s = Sequence::Create();
    s.Then(Linear(Tweens::MoveAxisTo(o->transform(), Axis::X, 1, 1)));
    s.Hold();
    h.StepSeconds(2);
    EXPECT_EQ(o->transform().position().x, 0.0f);
    EXPECT_EQ(s.elapsed(), 0.0f);
    o->transform().SetPosition({-1, 0, 0});  // it has not started: this is still its start
    s.Resume();
    h.StepSeconds(0.5f);
    // The start was read as -1 after the hold, so halfway to 1 is 0. A start kept from building
    // time would give 0.5 here.
    EXPECT_NEAR(o->transform().position().x, 0, 1e-3f);
}

TEST(TweenSequence, DelayOfTheSequenceAndOfItsTweens) {
    Harness h;
    SceneObject* o = MakeObject();
    Sequence s = Sequence::Create();
    s.Then(Linear(Tweens::MoveAxisTo(o->transform(), Axis::X, 1, 0.5f)).Delayed(0.5f));
    s.Delayed(1);
    // The sequence's delay of 1 s, the tween's of 0.5 s and its run of 0.5 s add up to 2 s.
    // Movement therefore begins at 1.5 s: nothing has moved at 1.4 s, and at 1.75 s the tween is
    // halfway.
    EXPECT_FLOAT_EQ(s.totalDuration(), 2);
    h.StepSeconds(1.4f);
    EXPECT_EQ(o->transform().position().x, 0.0f);
    h.StepSeconds(0.35f);
    EXPECT_NEAR(o->transform().position().x, 0.5f, 1e-2f);
}

TEST(TweenSequence, LoopsReplayTheTimeline) {
    struct Case {
        LoopStyle style;
        float end;
        int calls;
    };
    // Repeat plays forwards three times and calls back three times. BackAndForth plays forwards,
    // back and forwards again, so it calls back twice, and the odd number of rounds leaves x at
    // the far end.
    for (Case c : {Case{LoopStyle::Repeat, 2, 3}, Case{LoopStyle::BackAndForth, 2, 2}}) {
        SCOPED_TRACE(static_cast<int>(c.style));
        Harness h;
        SceneObject* o = MakeObject();
        Transform& t = o->transform();
        int calls = 0, done = 0;
        Sequence s = Sequence::Create();
        s.Then(Linear(Tweens::MoveAxisTo(t, Axis::X, 1, 0.5f)))
            .ThenCall([&] { ++calls; })
            .Then(Linear(Tweens::MoveAxisTo(t, Axis::X, 2, 0.5f)));
        s.Looped(3, c.style).WhenDone([&] { ++done; });
        h.StepSeconds(1.25f);
        // Second round: at 0.25 s again (restart) or at 0.75 s on the way back.
        EXPECT_NEAR(t.position().x, c.style == LoopStyle::Repeat ? 0.5f : 1.5f, 1e-3f);
        h.StepSeconds(2);
        // The sequence reports its end once, after the last round, and not after each one.
        EXPECT_EQ(done, 1);
        EXPECT_EQ(calls, c.calls);  // callbacks run on the way forwards only
        EXPECT_NEAR(t.position().x, c.end, 1e-5f);
    }
}

TEST(TweenSequence, TweenWithADeadTargetIsSkippedTheRestPlaysOn) {
    Harness h;
    SceneObject* gone = MakeObject();
    SceneObject* stays = MakeObject();
    int done = 0, goneDone = 0;
    Sequence s = Sequence::Create();
    s.Then(Tweens::MoveAxisTo(gone->transform(), Axis::X, 1, 0.5f).WhenDone([&] { ++goneDone; }))
        .With(Tweens::MoveAxisTo(stays->transform(), Axis::X, 1, 0.5f))
        .Then(Tweens::MoveAxisTo(stays->transform(), Axis::Y, 1, 0.5f));
    s.WhenDone([&] { ++done; });
    h.StepSeconds(0.25f);
    // The target dies in the middle of its tween. That tween's own callback must stay silent, yet
    // the second still passes, so the Y move starts at its planned time and the sequence
    // completes.
    Engine::Current().DestroyNow(*gone);
    h.StepSeconds(1);
    EXPECT_EQ(goneDone, 0);
    EXPECT_EQ(done, 1);
    ExpectNear(stays->transform().position(), {1, 1, 0}, 1e-5f);
}

TEST(TweenSequence, CallbacksMayEndOrReplayTheirOwnSequence) {
    struct Case {
        const char* name;
        void (*act)(Sequence&);
        bool completed;
        float x;
    };
    const Case cases[] = {
        {"cancel", [](Sequence& s) { s.Cancel(); }, false, 1},
        {"finish", [](Sequence& s) { s.Finish(); }, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        SceneObject* o = MakeObject();
        Transform& t = o->transform();
        int after = 0, done = 0;
        Sequence s = Sequence::Create();
        // The acting callback is due at 0.2 s, when x has reached 1. Cancel leaves x there and
        // drops what follows. Finish carries the rest through at once, so the second callback runs
        // and x ends at 3.
        s.Then(Tweens::MoveAxisTo(t, Axis::X, 1, 0.2f))
            .ThenCall([&] { c.act(s); })
            .ThenCall([&] { ++after; })
            .Then(Tweens::MoveAxisTo(t, Axis::X, 3, 0.2f));
        s.WhenDone([&] { ++done; });
        h.StepSeconds(1);
        EXPECT_EQ(s.completed(), c.completed);
        EXPECT_EQ(done, c.completed ? 1 : 0);
        EXPECT_EQ(after, c.completed ? 1 : 0);  // finishing still runs what was due; cancelling does not
        EXPECT_NEAR(t.position().x, c.x, 1e-5f);
    }
}

TEST(TweenSequence, ReplayFromItsOwnCallbackStartsOverCleanly) {
    Harness h;
    SceneObject* o = MakeObject();
    int rounds = 0;
    Sequence s = Sequence::Create();
    s.Then(Linear(Tweens::MoveAxisTo(o->transform(), Axis::X, 1, 0.25f))).ThenCall([&] {
        // Rounds one and two restart the sequence from inside its own update, and the third lets
        // it end. Three rounds of 0.25 s fit well into the 2 s stepped below.
        if (++rounds < 3) s.Replay();
    });
    h.StepSeconds(2);
    EXPECT_EQ(rounds, 3);
    EXPECT_TRUE(s.completed());
    EXPECT_EQ(o->transform().position().x, 1.0f);
}

TEST(TweenSequence, ChangesAfterItStartedAreRefused) {
    Harness h;
    // Messages left by earlier tests would otherwise satisfy the checks on the log.
    Log::Clear();
    SceneObject* o = MakeObject();
    Sequence s = Sequence::Create();
    s.Then(Tweens::MoveAxisTo(o->transform(), Axis::X, 1, 1));
    h.Step();
    Tween late = Tweens::MoveAxisTo(o->transform(), Axis::Y, 1, 0.1f);
    s.Then(late);
    EXPECT_TRUE(Log::Contains("cannot change once it has started"));
    // The refused tween has not been placed: the duration is still that of the first move alone.
    EXPECT_FLOAT_EQ(s.duration(), 1);
    h.StepSeconds(0.2f);
    EXPECT_TRUE(late.completed()) << "a refused tween plays on its own";

    Tween playing = Tweens::ScaleTo(o->transform(), 2, 1);
    // One frame is enough to start the tween, and a tween already playing cannot be placed.
    h.Step();
    Sequence other = Sequence::Create();
    other.Then(playing);
    EXPECT_TRUE(Log::Contains("cannot go into a sequence"));
    EXPECT_FLOAT_EQ(other.duration(), 0);
}

TEST(TweenSequence, ATweenPlacedInASequenceDoesNotAlsoPlayAlone) {
    Harness h;
    SceneObject* o = MakeObject();
    Tween move = Linear(Tweens::MoveAxisTo(o->transform(), Axis::X, 1, 1));
    Sequence s = Sequence::Create();
    // The move is due from 1 to 2 s. If it also played alone, x would be at 0.5 when checked after
    // half a second.
    s.Wait(1).Then(move);
    h.StepSeconds(0.5f);
    EXPECT_EQ(o->transform().position().x, 0.0f);
    // The sequence is what counts as live; the tween placed inside it is not counted a second
    // time.
    EXPECT_EQ(TweenSystem::Current()->liveCount(), 1u);
    move.Hold();  // the sequence drives it
    EXPECT_FALSE(move.held());
}

}  // namespace
}  // namespace pobbin
