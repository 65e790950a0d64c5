/*
 * Fills the object pool with scene objects and checks which one comes out, and when. A draw picks
 * at random among the older entries and leaves the newest until it is alone; destroyed objects are
 * passed over. The pool is static and outlives each test's harness, so the tests drain it or leave
 * entries that die with their scene.
 */
#include "stages/ObjectPool.hpp"

#include <gtest/gtest.h>

#include "backends/headless/Harness.hpp"
#include "platform/Object.hpp"

using namespace pobbin;

namespace {

class ObjectPoolTest : public ::testing::Test {
protected:
    Harness h;
    // A fixed seed makes the draws, and so the counts below, the same at each run.
    void SetUp() override { ObjectPool::SetSeed(7); }
};

TEST_F(ObjectPoolTest, NewestOfThreeIsNeverHandedOutWhileTheOthersAreThere) {
    SceneObject *a = nullptr, *b = nullptr, *c = nullptr;
    h.Build([&] {
        a = SceneObject::Create("A");
        b = SceneObject::Create("B");
        c = SceneObject::Create("C");
    });
    int seenA = 0, seenB = 0;
    for (int round = 0; round < 200; ++round) {
        for (SceneObject* o : {a, b, c}) ObjectPool::AddToPool(o);
        SceneObject* first = ObjectPool::GetFromPool();
        ASSERT_TRUE(first == a || first == b);
        (first == a ? seenA : seenB) += 1;
        // Removes the two entries left over, so that each round draws from exactly three.
        ObjectPool::pool.clear();
    }
    // An even choice gives each about 100 of the 200 rounds; 50 leaves room for chance but catches
    // a draw that favours one.
    EXPECT_GT(seenA, 50);
    EXPECT_GT(seenB, 50);

    for (SceneObject* o : {a, b, c}) ObjectPool::AddToPool(o);
    SceneObject* first = ObjectPool::GetFromPool();
    SceneObject* second = ObjectPool::GetFromPool();
    // If A comes first, B must follow, then C, then null for the empty pool; if B comes first, A
    // and B change places.
    EXPECT_NE(first, second);
    EXPECT_NE(second, c) << "two left: the older is taken";
    EXPECT_EQ(ObjectPool::GetFromPool(), c);
    EXPECT_EQ(ObjectPool::GetFromPool(), nullptr);
}

TEST_F(ObjectPoolTest, DestroyedEntriesAreSkippedAndALoneSurvivorAtTheEndIsStillFound) {
    SceneObject *a = nullptr, *b = nullptr, *c = nullptr;
    h.Build([&] {
        a = SceneObject::Create("A");
        b = SceneObject::Create("B");
        c = SceneObject::Create("C");
    });
    for (SceneObject* o : {a, b, c}) ObjectPool::AddToPool(o);
    Object::Destroy(a);
    Object::Destroy(b);
    h.Step();
    EXPECT_EQ(ObjectPool::GetFromPool(), c);  // a blind redraw among the older entries would spin here
    EXPECT_EQ(ObjectPool::GetFromPool(), nullptr);

    // Adding null must leave the pool as it is, with no empty entry for a later draw to meet.
    std::size_t before = ObjectPool::pool.size();
    ObjectPool::AddToPool(nullptr);
    EXPECT_EQ(ObjectPool::pool.size(), before);
}

// A stage's clouds die with its scene; the next stage's pool holds only its own.
TEST_F(ObjectPoolTest, TheDeadOfAnEarlierSceneAreDroppedAsNewEntriesCome) {
    SceneObject *old = nullptr, *fresh = nullptr;
    h.Build([&] {
        old = SceneObject::Create("Old cloud");
        fresh = SceneObject::Create("New cloud");
    });
    ObjectPool::AddToPool(old);
    Object::Destroy(old);
    h.Step();
    ObjectPool::AddToPool(fresh);
    // One entry, not two: adding the new cloud swept out the destroyed one.
    ASSERT_EQ(ObjectPool::pool.size(), 1u);
    EXPECT_EQ(ObjectPool::pool.front().Get(), fresh);
}

}  // namespace
