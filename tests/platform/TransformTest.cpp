/*
 * Checks rotations, placement through a parent, reparenting and the change flag on transforms.
 * Vectors are compared within a small tolerance because rotating by quaternions leaves rounding
 * errors.
 */
#include <gtest/gtest.h>

#include "backends/headless/Harness.hpp"
#include "platform/SceneObject.hpp"

using namespace pobbin;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(TransformTest, YawTurnsForwardOntoRight) {
    Quaternion q = Quaternion::Euler(0, 90, 0);
    ExpectNear(q * Vector3::Forward(), Vector3::Right());
    EXPECT_NEAR(q.EulerAngles().y, 90, 1e-3f);
    // The angle has to come back as 270, not as the equivalent -90.
    EXPECT_NEAR(Quaternion::Euler(0, 270, 0).EulerAngles().y, 270, 1e-3f);
}

TEST(TransformTest, WorldPlacementThroughParents) {
    Harness h;
    SceneObject* parent = SceneObject::Create("p");
    SceneObject* child = SceneObject::Create("c", &parent->transform());
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    parent->transform().SetLocalScale({2, 2, 2});
    child->transform().SetLocalPosition({0, 0, 1});
    // The local point (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees to (2, 0, 0) and
    // moved by 10, which gives x = 12.
    ExpectNear(child->transform().position(), {12, 0, 0});
    ExpectNear(child->transform().lossyScale(), {2, 2, 2});
    child->transform().SetPosition({10, 4, 0});
    // The way back: the offset from the parent is (0, 4, 0), the yaw leaves it as it is, and
    // dividing by the scale of 2 gives y = 2.
    ExpectNear(child->transform().localPosition(), {0, 2, 0});
}

TEST(TransformTest, SetParentKeepsOrKeepsNotTheWorldPlacement) {
    Harness h;
    SceneObject* parent = SceneObject::Create("p");
    parent->transform().SetPosition({4, 0, 0});
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b");
    a->transform().SetPosition({1, 1, 1});
    b->transform().SetPosition({1, 1, 1});
    // Passing true keeps the world position, so a's local x becomes 1 - 4 = -3. Passing false
    // keeps the local one, so b lands at 4 + 1 = 5.
    a->transform().SetParent(&parent->transform(), true);
    b->transform().SetParent(&parent->transform(), false);
    ExpectNear(a->transform().position(), {1, 1, 1});
    ExpectNear(b->transform().position(), {5, 1, 1});
    EXPECT_EQ(parent->transform().childCount(), 2);
    b->transform().SetParent(nullptr);
    EXPECT_EQ(parent->transform().childCount(), 1);
    // A parent cannot become its own descendant.
    parent->transform().SetParent(&a->transform());
    EXPECT_EQ(parent->transform().parent(), nullptr);
}

TEST(TransformTest, ChangeFlagStaysRaisedUntilCleared) {
    Harness h;
    SceneObject* parent = SceneObject::Create("p");
    SceneObject* child = SceneObject::Create("c", &parent->transform());
    // The child itself is not touched after this: moving its parent must raise the flag, and the
    // three frames must not lower it.
    child->transform().hasChanged = false;
    parent->transform().SetPosition({1, 0, 0});
    h.Step(3);
    EXPECT_TRUE(child->transform().hasChanged);
}

}  // namespace
