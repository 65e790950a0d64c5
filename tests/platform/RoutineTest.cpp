/*
 * Checks how routines wait, nest and stop. Waiter's routines write to its log as they pass each
 * wait, and the tests start them, step the Harness and read the log. Starting a routine runs it at
 * once up to its first wait, and later frames resume it. The time scale is global, so the test
 * that changes it sets it back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/Harness.hpp"
#include "platform/Object.hpp"
#include "platform/Time.hpp"

using namespace pobbin;

namespace {

class Waiter : public Component {
public:
    std::vector<std::string> log;
    bool flag = false;

    Routine Seconds(double s) {
        co_await WaitSeconds(s);
        log.push_back("scaled");
    }
    Routine Realtime(double s) {
        co_await WaitSecondsRealtime(s);
        log.push_back("real");
    }
    Routine Child() {
        log.push_back("child-begin");
        co_await NextFrame();
        log.push_back("child-end");
    }
    Routine Parent() {
        log.push_back("parent-begin");
        co_await Child();
        log.push_back("parent-end");
    }
    // The flag must be true in one check and false in a later one for this to finish, so a test
    // has to step between the two changes.
    Routine Conditions() {
        co_await WaitUntil([this] { return flag; });
        log.push_back("until");
        co_await WaitWhile([this] { return flag; });
        log.push_back("while");
    }
    // Has no end of its own, so it runs until something stops it. That makes it the probe for the
    // tests on stopping.
    Routine Frames() {
        for (;;) {
            co_await EndOfFrame();
            log.push_back("eof");
        }
    }
};

struct RoutineTest : ::testing::Test {
    Harness h{0.1f};
    Waiter* w = nullptr;
    void SetUp() override { w = SceneObject::Create("w")->AddComponent<Waiter>(); }
};

TEST_F(RoutineTest, ScaledWaitFollowsTimeScaleAndRealtimeDoesNot) {
    struct Case {
        float timeScale;
        float realSeconds;  // time after which both should be checked
        bool scaledDone;
        bool realDone;
    };
    // The wait is 1 s. At scale 0.1, 1.05 real seconds are only 0.105 scaled ones, while 10.05
    // give 1.005 and finish it. At scale 0 the scaled wait never ends.
    for (Case c : {Case{1.0f, 1.05f, true, true}, Case{0.1f, 1.05f, false, true}, Case{0.0f, 5.05f, false, true},
                   Case{0.1f, 10.05f, true, true}}) {
        w->log.clear();
        Time::timeScale = c.timeScale;
        w->StartRoutine(w->Seconds(1));
        w->StartRoutine(w->Realtime(1));
        h.StepSeconds(c.realSeconds);
        bool scaled = std::find(w->log.begin(), w->log.end(), "scaled") != w->log.end();
        bool real = std::find(w->log.begin(), w->log.end(), "real") != w->log.end();
        EXPECT_EQ(scaled, c.scaledDone) << "time scale " << c.timeScale;
        EXPECT_EQ(real, c.realDone) << "time scale " << c.timeScale;
        // A scaled wait still pending from this case would otherwise write into the next case's
        // log.
        w->StopAllRoutines();
        Time::timeScale = 1;
    }
}

TEST_F(RoutineTest, AwaitingAnotherRoutineRunsItToItsEnd) {
    w->StartRoutine(w->Parent());
    // Both entries are there before any step, so awaiting a child enters it at once, without
    // waiting for a frame.
    EXPECT_EQ(w->log, (std::vector<std::string>{"parent-begin", "child-begin"}));
    h.Step();
    // The parent resumes in the same frame in which its child ends.
    EXPECT_EQ(w->log, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));
}

TEST_F(RoutineTest, ConditionsAndEndOfFrame) {
    w->StartRoutine(w->Conditions());
    RoutineHandle frames = w->StartRoutine(w->Frames());
    h.Step(3);
    // Three frames give three "eof" entries and nothing from Conditions, whose flag is still
    // false.
    EXPECT_TRUE(w->log.size() == 3 && w->log[0] == "eof");
    w->flag = true;
    h.Step();
    EXPECT_NE(std::find(w->log.begin(), w->log.end(), "until"), w->log.end());
    w->flag = false;
    h.Step();
    EXPECT_NE(std::find(w->log.begin(), w->log.end(), "while"), w->log.end());
    w->StopRoutine(frames);
    // Conditions has finished and Frames is stopped, so nothing is left that could add to the log.
    auto before = w->log.size();
    h.Step(2);
    EXPECT_EQ(w->log.size(), before);
}

TEST_F(RoutineTest, DeactivationDisableAndDestructionStopRoutines) {
    // Way 0 deactivates the object, way 1 disables only the component and way 2 destroys the
    // object.
    for (int way = 0; way < 3; ++way) {
        Waiter* local = SceneObject::Create("x")->AddComponent<Waiter>();
        RoutineHandle r = local->StartRoutine(local->Frames());
        ASSERT_TRUE(local->IsRoutineRunning(r));
        if (way == 0) local->gameObject().SetActive(false);
        if (way == 1) local->SetEnabled(false);
        if (way == 2) Object::Destroy(&local->gameObject());
        h.Step();
        // Asks the engine by handle, because in way 2 the component no longer exists after the
        // step.
        EXPECT_EQ(h.engine().routines().IsRunning(r), false) << "way " << way;
    }
}

TEST_F(RoutineTest, RoutineThatStopsItselfOrDisablesItsOwner) {
    struct SelfStopper : Component {
        int steps = 0;
        Routine Run() {
            ++steps;
            co_await NextFrame();
            ++steps;
            SetEnabled(false);  // stops this very routine
            co_await NextFrame();
            ++steps;
        }
    };
    auto* s = SceneObject::Create("s")->AddComponent<SelfStopper>();
    s->StartRoutine(s->Run());
    h.Step(5);
    // The first count comes at the start and the second in the next frame. The third would need a
    // resume after SetEnabled(false), which must not happen in the remaining frames.
    EXPECT_EQ(s->steps, 2);
    EXPECT_EQ(h.engine().routines().RunningCount(), 0);
}

TEST_F(RoutineTest, StartOnInactiveComponentIsRefused) {
    w->gameObject().SetActive(false);
    // A refused start gives a handle that tests as false.
    EXPECT_FALSE(w->StartRoutine(w->Frames()));
}

}  // namespace
