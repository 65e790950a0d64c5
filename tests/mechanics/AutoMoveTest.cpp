/*
 * Runs a drifting object past the end of its lifetime and checks where it went and what became of
 * it. The same test runs once per row of a table that pairs the two ending flags with the expected
 * activity and pool membership.
 */
#include "mechanics/AutoMove.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "backends/headless/Harness.hpp"
#include "platform/Time.hpp"
#include "stages/ObjectPool.hpp"

using namespace pobbin;

namespace {

struct Retirement {
    const char* name;
    bool addToPool;
    bool destroyOnEnd;
    bool activeAfter;
    bool pooled;
};

class AutoMoveTest : public ::testing::TestWithParam<Retirement> {
protected:
    // Frames of 0.1 s, so the 5 steps below stay inside the lifetime of 1 and the next 10 run well
    // past it.
    Harness h{0.1f};
};

TEST_P(AutoMoveTest, DriftsForwardAndRetiresWhenItsTimeIsUp) {
    const Retirement r = GetParam();
    AutoMove* mover = nullptr;
    h.Build([&] {
        SceneObject* cloud = SceneObject::Create("Cloud");
        cloud->transform().SetEulerAngles({0, 90, 0});  // forward is +x
        mover = cloud->AddComponent<AutoMove>();
        mover->addToPool = r.addToPool;
        mover->destroyOnEnd = r.destroyOnEnd;
        mover->speed = 2;
        mover->ttl = 1;
    });
    h.Step(5);  // half a second
    Vector3 p = mover->transform().position();
    // Speed 2 along +x gives x = 1 at time 0.5. The clock is read instead of a fixed number, so
    // the check follows the time actually played.
    EXPECT_NEAR(p.x, 2 * Time::time, 1e-3);
    EXPECT_NEAR(p.z, 0, 1e-4f);
    h.Step(10);
    SceneObject& cloud = mover->gameObject();
    EXPECT_EQ(cloud.activeSelf(), r.activeAfter);
    // An earlier case's entry may still stand in the pool, dead with its scene, until the next add.
    const auto living = std::count_if(ObjectPool::pool.begin(), ObjectPool::pool.end(), [](const auto& e) { return bool(e); });
    EXPECT_EQ(living, r.pooled ? 1 : 0);
    if (r.activeAfter) {
        EXPECT_NEAR(mover->transform().position().x, 2 * Time::time, 1e-3) << "keeps drifting";
        return;
    }
    // The spawner gives it a new life.
    EXPECT_LE(mover->ttl, 0);
    mover->Reset();
    EXPECT_EQ(mover->ttl, AutoMove::LIFETIME);
}

// With both flags set, destroyOnEnd wins over addToPool: the object is switched off but not
// pooled. With neither, it outlives its time and drifts on.
INSTANTIATE_TEST_SUITE_P(Endings, AutoMoveTest,
                         ::testing::Values(Retirement{"Pooled", true, false, false, true},
                                           Retirement{"OnlyDeactivated", true, true, false, false},
                                           Retirement{"NeverStops", false, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
