#include "core/TimeManager.hpp"

#include <gtest/gtest.h>

#include "backends/headless/Harness.hpp"
#include "platform/Time.hpp"

using namespace pobbin;

namespace {

class TimeManagerTest : public ::testing::Test {
protected:
    Harness h;
    void TearDown() override { TimeManager::StopBulletTime(); }

    // Physics steps run during `seconds` of real time.
    double FixedStepsOver(float seconds) {
        double before = Time::fixedTime;
        h.StepSeconds(seconds);
        return (Time::fixedTime - before) / Time::fixedDeltaTime;
    }
};

TEST_F(TimeManagerTest, PhysicsStepFollowsTheTimeScaleWhateverTheFrameBeforeWas) {
    // Switched on in a paused frame (a frame step of 0) and off right after a long hitch.
    Time::timeScale = 0;
    h.Step();
    ASSERT_EQ(Time::deltaTime, 0);
    TimeManager::StartBulletTime();
    EXPECT_FLOAT_EQ(Time::timeScale, TimeManager::timeScale);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, TimeManager::NORMAL_FIXED_STEP * TimeManager::timeScale);
    // Triggers are still checked as often per real second as at normal speed.
    EXPECT_NEAR(FixedStepsOver(1), 50, 2);

    h.backend().SetFrameStep(0.3f);
    h.Step();
    h.backend().SetFrameStep(1.0f / 60);
    TimeManager::StopBulletTime();
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, TimeManager::NORMAL_FIXED_STEP);
    EXPECT_NEAR(FixedStepsOver(1), 50, 2);
}

TEST_F(TimeManagerTest, AFactorOfZeroIsRefusedRatherThanStallingPhysics) {
    float saved = TimeManager::timeScale;
    TimeManager::timeScale = 0;
    TimeManager::StartBulletTime();
    TimeManager::timeScale = saved;
    EXPECT_GT(Time::timeScale, 0);
    EXPECT_GT(Time::fixedDeltaTime, 0);
}

}  // namespace
