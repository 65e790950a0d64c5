/*
 * Jumps the hero through the goal's trigger volume, at normal speed and in slow motion, and checks
 * that he is hidden in the air and the stage ends after a fixed real-time wait. The flow callbacks
 * stamp unscaled time when the level ends and when the stage closes, and the test measures the
 * wait between the two stamps.
 */
#include "tests/mechanics/PickableStageFixture.hpp"

#include "core/TimeManager.hpp"
#include "mechanics/EndLevel.hpp"
#include "platform/render/ParticleSystem.hpp"

using namespace pobbin;
using namespace pobbin::testing;

namespace {

class EndLevelTest : public PickableStageFixture, public ::testing::WithParamInterface<bool> {
protected:
    CountedEvent reached;
    EndLevel* goal = nullptr;
    ParticleSystem *splash = nullptr, *ray = nullptr;
    // Both stay at -1 until their callback runs.
    double levelEndedAt = -1, endLevelAt = -1;
    int endLevelCalls = 0;

    void SetUp() override {
        PickableStageFixture::SetUp();
        flow.onLevelEnded = [this] { levelEndedAt = Time::unscaledTime; };
        flow.onEnd = [this] {
            ++endLevelCalls;
            endLevelAt = Time::unscaledTime;
        };
    }
    void TearDown() override {
        // Bullet time is static state, so a slow-motion run would otherwise slow the next test
        // too.
        TimeManager::StopBulletTime();
        PickableStageFixture::TearDown();
    }

    // The goal's volume over a cell, standing on the ground like the goal's own platform.
    void Goal(int x, int z) {
        SceneObject* o = SceneObject::Create("Goal");
        o->transform().SetPosition(Cell(x, z, 1));
        Trigger(*o)->size = {1.8f, 2, 1.8f};
        goal = o->AddComponent<EndLevel>();
        goal->stageFlow = &flow;
        auto effect = [o](const char* name) {
            auto* p = SceneObject::Create(name, &o->transform())->AddComponent<ParticleSystem>();
            // With no start on awake, isPlaying later shows that the goal itself started the
            // effect.
            p->playOnAwake = false;
            p->loop = true;
            return p;
        };
        splash = effect("Splash");
        ray = effect("Ray");
        goal->endSplash = splash;
        goal->endRay = ray;
        goal->onReachGoalEvent = &reached.event;
        Wire(reached);
    }
};

TEST_P(EndLevelTest, GoalHidesTheHeroMidJumpAndEndsTheStageOneRealSecondLater) {
    const bool slowMotion = GetParam();
    h.Build([&] {
        Layout({"....."});
        BodiedHero(0, 0, Direction::Right);
        Goal(2, 0);  // passed through in the middle of a three-cell jump
    });
    Begin();
    EXPECT_EQ(reached.raised, 0) << "the ground under the goal does not reach it";
    // The slowed jump takes longer to finish, hence the last wait of 2.5 s against 0.3 s.
    if (slowMotion) TimeManager::StartBulletTime();

    hero->ReceiveJumpInput();
    ASSERT_TRUE(h.StepUntil([&] { return reached.raised > 0; }, 5));
    SceneObject& heroObject = hero->gameObject();
    EXPECT_FALSE(heroObject.activeSelf());
    Vector3 p = hero->transform().position();
    EXPECT_GT(p.x, 1.5f);
    EXPECT_LT(p.x, 5.5f) << "hidden before landing";
    EXPECT_GT(p.y, 0.05f) << "hidden in the air";
    EXPECT_NEAR(levelEndedAt, Time::unscaledTime, 1e-6) << "pausing stops working at once";
    EXPECT_TRUE(splash->isPlaying());
    EXPECT_TRUE(ray->isPlaying());
    EXPECT_EQ(endLevelCalls, 0);

    // These two steps bracket the one-second wait: no end after 0.9 s, exactly one after 0.9 +
    // 0.15 = 1.05 s.
    h.StepSeconds(0.9f);
    EXPECT_EQ(endLevelCalls, 0);
    h.StepSeconds(0.15f);
    ASSERT_EQ(endLevelCalls, 1);
    // The tolerance is 1.5 / 60 = 0.025 s, because the end can only fall on a frame.
    EXPECT_NEAR(endLevelAt - levelEndedAt, EndLevel::END_WAIT_SECONDS, 1.5 / 60);

    // The hidden hero's jump still completes and closes the turn without a landing check.
    h.StepSeconds(slowMotion ? 2.5f : 0.3f);
    EXPECT_EQ(resets, 0);
    ExpectTurnClosed();
    EXPECT_EQ(reached.raised, 1);
    EXPECT_EQ(endLevelCalls, 1);
}

INSTANTIATE_TEST_SUITE_P(Speeds, EndLevelTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "SlowMotion" : "NormalSpeed"; });

}  // namespace
