/*
 * Drives a hero across small grids of ground, walls and holes and checks where an input lands it,
 * what it spends and which events are raised. Tests build their stage inside h.Build, let it start
 * with Begin and give an input; Settle then steps frames until the hero is idle. The turn's
 * bookkeeping lives in TurnSequencer's static counters, so ExpectTurnClosed checks that a finished
 * move left nothing open there. Where a test builds one hero per case, it destroys that hero and
 * steps a frame before the next.
 */
#include "tests/core/StageFixture.hpp"

#include "core/BufferMoveSettings.hpp"
#include "core/LateEventDispatcher.hpp"
#include "core/SyncEvent.hpp"
#include "platform/Object.hpp"

using namespace pobbin;
using namespace pobbin::testing;

namespace {

using State = UnitMovement::UnitState;

class UnitMovementTest : public StageFixture {};

TEST_F(UnitMovementTest, StepMovesOneCellAndClosesTheTurn) {
    h.Build([&] {
        Layout({"...", "...", "..."});
        Hero(1, 1, Direction::Up);
    });
    Begin();
    hero->ReceiveAxisInput(Direction::Up);
    EXPECT_EQ(hero->playerState, State::Moving);
    EXPECT_EQ(TurnSequencer::sequenceCount, 1);
    EXPECT_EQ(TurnSequencer::movementCount, 1);
    ASSERT_TRUE(Settle());
    ExpectAt(1, 2);
    ExpectTurnClosed();
    EXPECT_EQ(hero->resources->steps, 1);
    EXPECT_EQ(startMove.raised, 1);
    EXPECT_EQ(endMove.raised, 1);
}

TEST_F(UnitMovementTest, RefusedStepSpendsNothingAndKeepsFacing) {
    h.Build([&] {
        Layout({"...", ".#.", "..."});
        Hero(1, 0, Direction::Left);
    });
    Begin();
    // The wall at (1, 1) makes this step impossible, and the refusal is complete when the call
    // returns, so no frame is stepped. The hero starts facing Left so that a turn towards Up would
    // show.
    hero->ReceiveAxisInput(Direction::Up);
    EXPECT_EQ(hero->playerState, State::Idle);
    EXPECT_EQ(impossible.raised, 1);
    EXPECT_EQ(hero->resources->steps, 0);
    EXPECT_EQ(hero->facingDirection, Direction::Left);
    EXPECT_EQ(TurnSequencer::sequenceCount, 0);
}

TEST_F(UnitMovementTest, InputWhileMovingIsDroppedAndNewDirectionTurns) {
    h.Build([&] {
        Layout({"....", "....", "...."});
        Hero(0, 0, Direction::Up);
    });
    Begin();
    hero->ReceiveAxisInput(Direction::Right);
    // A frame is 1/60 s and a short hop takes 0.1 s, so the hero is still under way when the next
    // presses come. A queued second step would end at x = 2.
    h.Step();
    hero->ReceiveAxisInput(Direction::Right);  // dropped, not queued
    hero->ReceiveJumpInput();
    ASSERT_TRUE(Settle());
    ExpectAt(1, 0);
    EXPECT_EQ(hero->facingDirection, Direction::Right);
    EXPECT_NEAR(hero->transform().eulerAngles().y, 90, 0.5f);
    EXPECT_EQ(hero->resources->steps, 1);
    EXPECT_EQ(hero->resources->jumps, 0);
}

// With "BufferMove" on, the last press made while the hero moves is taken once the turn ends (a later
// press replaces an earlier one); off, the same presses are dropped, as they always were.
TEST_F(UnitMovementTest, BufferMoveTakesTheLastPressWhileMovingOnlyWhenChosen) {
    // The hero takes this setting into its own bufferMove when it starts, so it is switched on
    // before the stage is built. From then on the cases set the hero's copy directly.
    BufferMoveSettings::SetOn(true);
    h.Build([&] {
        Layout({".....", ".....", ".....", ".....", "....."});
        Hero(0, 0, Direction::Up);
    });
    Begin();
    BufferMoveSettings::SetOn(false);
    EXPECT_TRUE(hero->bufferMove) << "the hero takes the choice when it starts";
    struct Case {
        bool on;
        Direction step;
        int x, z, steps, jumps;  // afterwards
    };
    // One hero plays both cases, so its position and counters carry over. It goes Right from (0,
    // 0) to (1, 0), then Up to (1, 1) and by jump to (1, 4): two steps and one jump in total.
    const Case cases[] = {
        {false, Direction::Right, 1, 0, 1, 0},  // dropped
        {true, Direction::Up, 1, 4, 2, 1},      // the jump, three cells up, after the step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.on ? "on" : "off");
        hero->bufferMove = c.on;
        hero->ReceiveAxisInput(c.step);
        h.Step();
        hero->ReceiveAxisInput(Direction::Down);  // replaced by the jump
        hero->ReceiveJumpInput();
        EXPECT_EQ(hero->hasBufferedMove(), c.on);
        ASSERT_TRUE(Settle());
        // Settle can return in the idle moment between the step and the buffered jump. Two more
        // frames let the jump begin, and the second Settle waits for its landing.
        h.Step(2);
        ASSERT_TRUE(Settle());
        ExpectAt(c.x, c.z);
        EXPECT_EQ(hero->resources->steps, c.steps);
        EXPECT_EQ(hero->resources->jumps, c.jumps);
        EXPECT_FALSE(hero->hasBufferedMove());
    }
}

TEST_F(UnitMovementTest, JumpGoesThreeCellsAheadOverHolesAndWalls) {
    h.Build([&] {
        // Each string is a row, so the jump from row 0 passes a wall in row 1 and a hole in row 2.
        // Row 4 is ground too, so a jump one cell too long would land there and fail the position
        // check.
        Layout({".", "#", " ", ".", "."});
        Hero(0, 0, Direction::Up);
    });
    Begin();
    hero->ReceiveJumpInput();
    EXPECT_EQ(startJump.raised, 1);
    ASSERT_TRUE(Settle());
    ExpectAt(0, 3);
    EXPECT_EQ(hero->facingDirection, Direction::Up);
    EXPECT_EQ(hero->resources->jumps, 1);
    EXPECT_EQ(hero->resources->steps, 0);
    ExpectTurnClosed();
}

TEST_F(UnitMovementTest, BlockedJumpBouncesBackCellByCell) {
    // A jump aims at row 3, and each wall met on landing costs one bonk and one row back. Walls in
    // rows 2 and 3 give two bonks and a landing in row 1; with row 1 walled as well, the hero ends
    // on its own cell after three. In the last case the wall in row 1 is simply flown over,
    // because row 2 is free.
    struct Case {
        std::vector<std::string> rows;  // the hero starts in row 0, facing Up (+z)
        int landingRow;
        int bonks;
    };
    // The cases are laid out side by side (x = 0, 3, 6, ...) and played one after another.
    const std::vector<Case> cases = {Case{{".", ".", ".", "#"}, 2, 1}, Case{{".", ".", "#", "#"}, 1, 2},
                                     Case{{".", "#", "#", "#"}, 0, 3}, Case{{".", "#", ".", "#"}, 2, 1}};
    h.Build([&] {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            int x = static_cast<int>(i) * 3;
            for (std::size_t z = 0; z < cases[i].rows.size(); ++z) {
                if (cases[i].rows[z] == ".") Ground(x, static_cast<int>(z));
                if (cases[i].rows[z] == "#") Wall(x, static_cast<int>(z));
            }
        }
    });
    for (std::size_t i = 0; i < cases.size(); ++i) {
        int x = static_cast<int>(i) * 3;
        h.Build([&] { Hero(x, 0, Direction::Up); });
        Begin();
        int before = bonk.raised;
        hero->ReceiveJumpInput();
        ASSERT_TRUE(Settle()) << "case " << i;
        ExpectAt(x, cases[i].landingRow);
        EXPECT_EQ(bonk.raised - before, cases[i].bonks) << "case " << i;
        EXPECT_EQ(hero->resources->jumps, 1);
        ExpectTurnClosed();
        Object::Destroy(&hero->gameObject());
        h.Step();
    }
}

TEST_F(UnitMovementTest, StepIntoAHoleFallsAndRestarts) {
    h.Build([&] {
        Layout({"..", "  "});
        Hero(0, 0, Direction::Up);
    });
    Begin();
    hero->ReceiveAxisInput(Direction::Up);
    EXPECT_EQ(hero->resources->steps, 1) << "a step into a hole is carried out and spent";
    // Settle would run into its time limit, since the fallen hero does not become idle again. A
    // fixed 1.5 s covers the whole fall and the reset it asks for.
    h.StepSeconds(1.5f);
    EXPECT_EQ(resets, 1);
    EXPECT_NEAR(hero->transform().position().y, -40, 1e-3f);
    EXPECT_NEAR(hero->transform().localScale().x, 0, 1e-3f);
    EXPECT_EQ(hero->playerState, State::Moving) << "the hero stays busy until the stage reloads";
    EXPECT_EQ(endMove.raised, 0);
}

TEST_F(UnitMovementTest, CooldownDecidesWhetherTheLandingCheckComesBeforeTheEndEvent) {
    int x = 10;
    for (float cooldown : {0.0f, 0.1f}) {
        x += 3;
        State atEvent = State::Idle;
        // The state has to be caught while the event is being raised: after Settle the hero is
        // idle in both runs and the order can no longer be told.
        endMove.onRaise = [&] { atEvent = hero->playerState; };
        h.Build([&] {
            Ground(x, 0);
            Ground(x, 1);
            Hero(x, 0, Direction::Up, cooldown);
        });
        Begin();
        hero->ReceiveAxisInput(Direction::Up);
        ASSERT_TRUE(Settle());
        // Without a cooldown the landing check (which closes the turn) runs before the event.
        EXPECT_EQ(atEvent, cooldown > 0 ? State::Moving : State::Idle) << "cooldown " << cooldown;
        Object::Destroy(&hero->gameObject());
        h.Step();
    }
}

// A mechanic that acts with every move and ends its slot at once or after a delay.
struct TestSync : SyncEvent {
    int calls = 0;
    // Gives its slot back before returning, so once ReceiveAxisInput is done only the hero's own
    // move is still counted.
    void CallSyncEvent() override {
        ++calls;
        TurnSequencer::EndMovement();
    }
};

// A late event of settable length. Either path ends its slot exactly once per call: at once when
// it is not due or has no delay, otherwise from a routine after `delay` seconds.
struct TestLate : LateEventDispatcher {
    bool due = true;
    float delay = 0;
    int calls = 0;
    void CallLateEvent() override {
        ++calls;
        if (!due || delay <= 0) return TurnSequencer::EndLateEvent();
        StartRoutine(EndLater());
    }
    Routine EndLater() {
        co_await WaitSeconds(delay);
        TurnSequencer::EndLateEvent();
    }
};

TEST_F(UnitMovementTest, SyncAndLateEventsHoldTheHeroUntilTheLastEnds) {
    TestSync* sync = nullptr;
    TestLate *a = nullptr, *b = nullptr, *c = nullptr;
    h.Build([&] {
        Layout({"..", ".."});
        Hero(0, 0, Direction::Up);
        sync = SceneObject::Create("sync")->AddComponent<TestSync>();
        a = SceneObject::Create("a")->AddComponent<TestLate>();
        b = SceneObject::Create("b")->AddComponent<TestLate>();
        c = SceneObject::Create("c")->AddComponent<TestLate>();
    });
    a->due = false;
    b->due = false;
    c->delay = 0.5f;
    Begin();
    hero->ReceiveAxisInput(Direction::Up);
    EXPECT_EQ(sync->calls, 1);
    EXPECT_EQ(TurnSequencer::movementCount, 1) << "the sync event ended its slot at once";
    // The hop takes 0.1 s, so by 0.3 s the late events have been called: a and b ended at once,
    // while c holds the turn for 0.5 s. The next 0.6 s bring the total to 0.9 s, past c's end.
    h.StepSeconds(0.3f);
    EXPECT_EQ(c->calls, 1);
    EXPECT_EQ(TurnSequencer::lateEventCount, 1);
    EXPECT_EQ(hero->playerState, State::Moving);
    h.StepSeconds(0.6f);
    ExpectTurnClosed();
    EXPECT_EQ(a->calls + b->calls, 2);
}

// What the release build does with a doubled end; the checked build stops there (TurnSlotsTest).
TEST_F(UnitMovementTest, EndLateEventTooOftenGoesNegativeAndTheNextTurnAssignsAfresh) {
#ifndef NDEBUG
    GTEST_SKIP() << "the checked build asserts on a doubled end";
#endif
    h.Build([&] {
        Layout({"..", ".."});
        Hero(0, 0, Direction::Up);
        SceneObject::Create("late")->AddComponent<TestLate>();
    });
    Begin();
    TurnSequencer::EndLateEvent();
    TurnSequencer::EndLateEvent();
    EXPECT_EQ(TurnSequencer::lateEventCount, -2);
    EXPECT_EQ(hero->playerState, State::Idle);
    // The turn sets the counter to its one late event instead of adding to it, so that event's end
    // gives 1 - 1 = 0. Adding would give -2 + 1 - 1 = -2.
    hero->ReceiveAxisInput(Direction::Up);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(TurnSequencer::lateEventCount, 0);
}

TEST_F(UnitMovementTest, ANewHeroClearsThePreviousStagesRegistrations) {
    h.Build([&] {
        Hero(0, 0, Direction::Up);
        SceneObject::Create("late")->AddComponent<TestLate>();
    });
    Begin();
    ASSERT_NE(TurnSequencer::lateEventList, nullptr);
    // Leaves a count behind, as a stage dropped in mid-turn would. The counters are static and
    // outlive a stage, so building the next hero has to reset them.
    TurnSequencer::movementCount = 3;
    h.Build([&] { Hero(5, 5, Direction::Up); });
    EXPECT_EQ(TurnSequencer::lateEventList, nullptr);
    EXPECT_EQ(TurnSequencer::movementCount, 0);
}

// A ground block that pushes the hero `force` cells along `direction` when entered.
struct TestPush : Component, IEventBlock {
    Direction direction = Direction::Up;
    int force = 1;
    int entered = 0;
    // Counts before pushing, so a push that made the hero enter this block again would show as a
    // second entry.
    void OnEnterEvent(UnitMovement& unit) override {
        ++entered;
        unit.MoveIntoDirection(direction, true, force);
    }
    void OnExitEvent(UnitMovement&) override {}
};

TEST_F(UnitMovementTest, PushesShortenHopInPlaceAndAreNotEnteredAgain) {
    struct Case {
        std::vector<std::string> rows;  // pusher at row 1 pushes Up; the hero steps onto it from row 0
        int force;
        int endRow;
    };
    // Force 3 carries the hero from the pusher in row 1 to row 4. Force 2 would reach row 3, but
    // the wall there shortens it to row 2. With a wall directly ahead the hero hops in place and
    // lands on the pusher again, which must not count as entering, or it would be pushed again.
    const std::vector<Case> cases = {Case{{".", "P", ".", ".", "."}, 3, 4}, Case{{".", "P", ".", "#", "."}, 2, 2},
                                     Case{{".", "P", "#"}, 1, 1}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        int x = static_cast<int>(i) * 3;
        TestPush* push = nullptr;
        h.Build([&] {
            for (std::size_t z = 0; z < cases[i].rows.size(); ++z) {
                char cell = cases[i].rows[z][0];
                if (cell == '#') Wall(x, static_cast<int>(z));
                if (cell == '.' || cell == 'P') {
                    SceneObject* g = Ground(x, static_cast<int>(z));
                    if (cell == 'P') {
                        push = g->AddComponent<TestPush>();
                        push->force = cases[i].force;
                    }
                }
            }
            Hero(x, 0, Direction::Up);
        });
        Begin();
        hero->ReceiveAxisInput(Direction::Up);
        ASSERT_TRUE(Settle()) << "case " << i;
        ExpectAt(x, cases[i].endRow);
        EXPECT_EQ(push->entered, 1) << "case " << i;
        EXPECT_EQ(hero->resources->steps, 1) << "a push is not a counted step";
        ExpectTurnClosed();
        Object::Destroy(&hero->gameObject());
        h.Step();
    }
}

}  // namespace
