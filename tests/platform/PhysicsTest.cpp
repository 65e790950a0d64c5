/*
 * Checks ray casts against box colliders: reach, layer masks, the order of hits, triggers,
 * transformed boxes, disabled or destroyed colliders and malformed rays. The tests place boxes
 * with MakeBox inside Harness::Build, cast from known coordinates and compare the hit with values
 * that follow from the geometry. Case tables build a new Harness per case where the scene differs,
 * and share one scene where only the query differs. The log and the trigger setting are global, so
 * the fixture clears the first and the trigger test restores the second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "backends/headless/Harness.hpp"
#include "platform/BoxCollider.hpp"
#include "platform/Layers.hpp"
#include "platform/Log.hpp"
#include "platform/Object.hpp"
#include "platform/Physics.hpp"

namespace pobbin {
namespace {

// Looked up during static initialisation, so the name lookup has to work before any Harness
// exists.
const int GROUND = Layers::NameToLayer("Ground");

// The position is local when a parent is given and in world space otherwise. The size is the full
// edge length, so a default box at height 0 spans -1 to 1 and its top is always 1 above its centre
// while unscaled.
BoxCollider* MakeBox(const std::string& name, Vector3 position, Vector3 size = {2, 2, 2}, int layer = 0,
                     Transform* parent = nullptr) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->layer = layer;
    if (parent)
        o->transform().SetLocalPosition(position);
    else
        o->transform().SetPosition(position);
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    return box;
}

std::string HitName(const RaycastHit& hit) { return hit.gameObject() ? hit.gameObject()->name : "<none>"; }

class PhysicsTest : public ::testing::Test {
protected:
    // Messages from an earlier test would otherwise satisfy a Log::Contains check here.
    void SetUp() override { Log::Clear(); }
    Harness h;
};

// The hero's ground ray: from 1 above its position, 2 long, "Ground" layer only.
TEST(PhysicsRays, GroundRayFindsTheBlockOnTheGroundLayerOnly) {
    struct Case {
        const char* what;
        int blockLayer;
        float blockTop;  // relative to the hero's height
        bool hit;
    };
    const Case cases[] = {
        {"block top level with the hero", GROUND, 0.0f, true},
        {"block top just under 1 below", GROUND, -0.99f, true},
        {"block top 1.2 below: nothing underfoot", GROUND, -1.2f, false},
        {"block top 0.8 above (hero sunk into it)", GROUND, 0.8f, true},
        {"block on the default layer is not ground", 0, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new Harness per case keeps the previous case's block out of the scene.
        Harness local;
        BoxCollider* block = nullptr;
        // The block is 2 high, so its centre lies 1 below the wanted top: a top of -0.99 gives a
        // centre of -1.99. Its x and z match the hero's, which puts it right under the ray.
        local.Build([&] { block = MakeBox("Block", {4, c.blockTop - 1, 6}, {2, 2, 2}, c.blockLayer); });
        Vector3 hero{4, 0, 6};
        RaycastHit hit;
        // The ray runs from height 1 down to -1. A top at -0.99 is just within reach, one at -1.2
        // is not, and one at 0.8 is still below the start.
        bool got = Physics::Raycast(hero + Vector3::Up(), Vector3::Down(), hit, 2, Layers::GetMask({"Ground"}));
        ASSERT_EQ(got, c.hit);
        if (!got) continue;
        EXPECT_EQ(hit.collider.Get(), block);
        EXPECT_EQ(HitName(hit), "Block");
        // The ray starts at height 1, so the distance is 1 minus the top: 1.99 for a top at -0.99
        // and 0.2 for one at 0.8.
        EXPECT_NEAR(hit.distance, 1 - c.blockTop, 1e-5f);
        EXPECT_NEAR(hit.point.y, c.blockTop, 1e-5f);
        EXPECT_NEAR(hit.point.x, 4, 1e-5f);
        EXPECT_TRUE(Vector3::Approximately(hit.normal, Vector3::Up()));
    }
}

// The blocking ray of a cell: from 2 above the hero's height straight down, 1 long, every layer.
TEST(PhysicsRays, BlockingRayHitsAWallWhoseTopIsInTheBandAboveTheHero) {
    struct Case {
        float wallTop;
        bool hit;
        // Compared only when a hit is expected; the misses carry 0 as filler.
        float distance;
    };
    const Case cases[] = {
        {1.5f, true, 0.5f},   // a raised barrier
        {1.0f, true, 1.0f},   // top on the lower edge of the band: the ray just reaches it
        {2.0f, true, 0.0f},   // top on the upper edge: the ray starts on its face and goes in
        {0.0f, false, 0},     // plain ground at the hero's height
        {0.9f, false, 0},     // a step lower than the band
        {3.0f, false, 0},     // taller than the band: the ray starts inside the wall
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("wall top " + std::to_string(c.wallTop));
        Harness local;
        // The wall is 2 high, so a top of 3 spans 1 to 3 and encloses the ray's start at height 2,
        // while a top of 1.5 is met after 0.5.
        local.Build([&] { MakeBox("Wall", {2, c.wallTop - 1, 0}, {2, 2, 2}, GROUND); });
        RaycastHit hit;
        bool got = Physics::Raycast({2, 2, 0}, Vector3::Down(), hit, 1, Layers::ALL);
        ASSERT_EQ(got, c.hit);
        if (got) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-5f);
        }
    }
}

TEST_F(PhysicsTest, LayerMasksChooseWhichCollidersTakePart) {
    // The boxes are stacked on one vertical line with tops at 4 (Ignore Raycast), 1 (default), -2
    // (Ground) and -5 (UI). A ray from above meets them in that order, so the nearest name shows
    // which layers the mask let through.
    h.Build([&] {
        MakeBox("OnDefault", {0, 0, 0}, {2, 2, 2}, 0);
        MakeBox("OnGround", {0, -3, 0}, {2, 2, 2}, GROUND);
        MakeBox("OnIgnoreRaycast", {0, 3, 0}, {2, 2, 2}, Layers::NameToLayer("Ignore Raycast"));
        MakeBox("OnUI", {0, -6, 0}, {2, 2, 2}, Layers::NameToLayer("UI"));
    });
    struct Case {
        const char* what;
        int mask;
        const char* nearest;
    };
    const Case cases[] = {
        {"all layers", Layers::ALL, "OnIgnoreRaycast"},
        {"default mask skips Ignore Raycast", Physics::DEFAULT_RAYCAST_LAYERS, "OnDefault"},
        {"ground only", Layers::GetMask({"Ground"}), "OnGround"},
        {"UI only", Layers::GetMask({"UI"}), "OnUI"},
        {"ground or UI", Layers::GetMask({"UI", "Ground"}), "OnGround"},
        {"nothing", 0, "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        Physics::Raycast({0, 10, 0}, Vector3::Down(), hit, 100, c.mask);
        EXPECT_EQ(HitName(hit), c.nearest);
    }
}

TEST_F(PhysicsTest, NearestOfSeveralHitsWinsWhateverTheOrderTheyWereMade) {
    // Boxes are made out of distance order so that creation order can't pass for sorting. Their
    // near faces are at x 8, 2 and 5, and "Aside" spans z 4 to 6, clear of the ray.
    h.Build([&] {
        MakeBox("Far", {9, 0, 0}, {2, 2, 2});
        MakeBox("Near", {3, 0, 0}, {2, 2, 2});
        MakeBox("Middle", {6, 0, 0}, {2, 2, 2});
        MakeBox("Aside", {1, 0, 5}, {2, 2, 2});
    });
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(HitName(hit), "Near");
    EXPECT_NEAR(hit.distance, 2, 1e-5f);
    EXPECT_TRUE(Vector3::Approximately(hit.normal, {-1, 0, 0}));

    // Expects every box on the line, sorted by distance, with "Aside" left out.
    std::vector<RaycastHit> all = Physics::RaycastAll({0, 0, 0}, {1, 0, 0});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(HitName(all[0]), "Near");
    EXPECT_EQ(HitName(all[1]), "Middle");
    EXPECT_EQ(HitName(all[2]), "Far");
    EXPECT_NEAR(all[2].distance, 8, 1e-5f);

    // Too short to reach the nearest: no hit, not a farther one.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 1.5f));
    // A direction of any length is the same ray.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {7, 0, 0}, hit, 3));
    // The distance is in world units, not in multiples of the direction given: 2, not 2/7.
    EXPECT_NEAR(hit.distance, 2, 1e-5f);
}

TEST_F(PhysicsTest, ARayStartingInsideABoxDoesNotHitThatBox) {
    // The ray starts at height 0.5 inside "Around", which spans -2 to 2, and leaves through its
    // bottom face without a hit. The top of "Beyond" is at -4, hence the distance of 4.5.
    h.Build([&] {
        MakeBox("Around", {0, 0, 0}, {4, 4, 4});
        MakeBox("Beyond", {0, -5, 0}, {2, 2, 2});
    });
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, Vector3::Down(), hit, 10));
    EXPECT_EQ(HitName(hit), "Beyond");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
}

// A turning piece's cells sit where its rotation puts them, and so does a scaled block.
TEST_F(PhysicsTest, RotatedAndScaledBoxesAreHitWhereTheyAreDrawn) {
    BoxCollider* cell = nullptr;
    BoxCollider* scaled = nullptr;
    SceneObject* piece = nullptr;
    // The cell's local x of 2 under a piece at x 10 puts it at world x 12. Both holders have their
    // transforms set before their boxes are added as children.
    h.Build([&] {
        piece = SceneObject::Create("Piece");
        piece->transform().SetPosition({10, 0, 0});
        cell = MakeBox("Cell", {2, 0, 0}, {2, 2, 2}, GROUND, &piece->transform());
        SceneObject* holder = SceneObject::Create("Holder");
        holder->transform().SetPosition({-10, 0, 0});
        holder->transform().SetLocalScale({2, 1, 3});
        scaled = MakeBox("Scaled", {1, 0, 0}, {1, 1, 1}, GROUND, &holder->transform());
        scaled->center = {0, 0.5f, 0};
    });
    // Names whatever lies under a point. The ray runs from height 10 to -10, so it passes through
    // the full height of both boxes.
    auto downAt = [](float x, float z) {
        RaycastHit hit;
        Physics::Raycast({x, 10, z}, Vector3::Down(), hit, 20, Layers::ALL);
        return HitName(hit);
    };
    EXPECT_EQ(downAt(12, 0), "Cell");
    // No frame is stepped after the turn, so queries must use the transform as it is now and not a
    // pose kept from the last frame.
    piece->transform().SetEulerAngles({0, 90, 0});  // yaw 90 turns +x onto -z
    EXPECT_EQ(downAt(12, 0), "<none>");
    EXPECT_EQ(downAt(10, -2), "Cell");
    // The turned cell is centred on (10, -2) in x and z and spans 9 to 11 and -3 to -1. This point
    // is just inside a corner, and the next one is just past the x edge.
    EXPECT_EQ(downAt(10.9f, -2.9f), "Cell");
    EXPECT_EQ(downAt(11.1f, -2), "<none>");

    // Holder scale (2, 1, 3): the unit box at local x 1 spans world x -9..-7 and z -1.5..1.5; its
    // centre offset is scaled too, lifting its top to 1.
    EXPECT_EQ(downAt(-7.1f, 1.4f), "Scaled");
    EXPECT_EQ(downAt(-6.9f, 0), "<none>");
    EXPECT_EQ(downAt(-8, 1.6f), "<none>");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-8, 10, 0}, Vector3::Down(), hit, 20));
    // The holder's y scale is 1, so the top is the centre offset of 0.5 plus the half height of
    // 0.5.
    EXPECT_NEAR(hit.point.y, 1, 1e-5f);
}

// Under a non-uniformly scaled, rotated parent a rotated child is sheared. A ray sent against the
// outward normal of a face, aimed at a point of that face, must enter exactly there.
TEST(PhysicsRays, RaysEnterFacesWhereTheTransformChainPutsThem) {
    struct Chain {
        Vector3 parentEuler, parentScale, childEuler, childScale;
    };
    const Chain chains[] = {
        {{0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}},
        {{0, 90, 0}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}},
        {{0, 0, 0}, {1, 1, 1}, {30, 45, 10}, {0.5f, 2, 1}},
        {{20, 0, 35}, {3, 1, 0.5f}, {0, 45, 0}, {1, 1, 1}},  // sheared
    };
    // (face axis, side, point on that face in the box's local unit cube)
    struct FacePoint {
        int axis;
        float side;
        // The coordinate along the face's axis must be 0.5 times side, or the point would not lie
        // on that face. The other two stay within -0.5 to 0.5.
        Vector3 local;
    };
    const FacePoint faces[] = {
        {1, 1, {0.2f, 0.5f, -0.3f}},
        {0, -1, {-0.5f, 0.1f, 0.4f}},
        {2, 1, {0.3f, -0.2f, 0.5f}},
    };
    int index = 0;
    for (const Chain& c : chains) {
        SCOPED_TRACE("chain " + std::to_string(index++));
        Harness local;
        BoxCollider* box = nullptr;
        local.Build([&] {
            SceneObject* parent = SceneObject::Create("Parent");
            parent->transform().SetPosition({1, 2, 3});
            parent->transform().SetEulerAngles(c.parentEuler);
            parent->transform().SetLocalScale(c.parentScale);
            box = MakeBox("Box", {0.5f, -1, 2}, {1, 1, 1}, 0, &parent->transform());
            box->transform().SetLocalEulerAngles(c.childEuler);
            box->transform().SetLocalScale(c.childScale);
        });
        // Read after Build, once the whole chain is set. The box has size 1 and no centre offset
        // here, so this matrix takes points of the unit cube straight to the box's surface.
        Matrix4 m = box->transform().localToWorldMatrix();
        WorldBox shape = box->worldBox();
        for (const FacePoint& f : faces) {
            Vector3 target = m.MultiplyPoint(f.local);
            // The outward normal of the face is perpendicular to its two edges.
            Vector3 e1 = shape.halfAxes[(f.axis + 1) % 3], e2 = shape.halfAxes[(f.axis + 2) % 3];
            // Under shear, the half axis that leads to a face need not be perpendicular to it, so
            // it can't serve as the normal. The cross product of the face's two edges still is.
            Vector3 outward = Vector3::Cross(e1, e2).Normalized();
            // The cross product may point either way. The half axis times side always leads out of
            // the box through this face, so a negative dot product means the normal must be
            // flipped.
            if (Vector3::Dot(outward, shape.halfAxes[f.axis]) * f.side < 0) outward = -outward;
            RaycastHit hit;
            // Starts 5 outside the face and allows 10, so a correct entry is at distance 5, and a
            // face put slightly too far away would still give a hit to compare.
            ASSERT_TRUE(Physics::Raycast(target + outward * 5, -outward, hit, 10));
            // The tolerance is wider than in the axis-aligned tests because rotation, scale and
            // shear add rounding error in float.
            EXPECT_TRUE(Vector3::Approximately(hit.point, target, 1e-3f))
                << hit.point.x << "," << hit.point.y << "," << hit.point.z;
            EXPECT_NEAR(hit.distance, 5, 1e-3f);
            EXPECT_TRUE(Vector3::Approximately(hit.normal, outward, 1e-3f));
        }
    }
}

TEST_F(PhysicsTest, OnlyEnabledCollidersOfActiveObjectsAreHit) {
    BoxCollider* box = nullptr;
    SceneObject* parent = nullptr;
    h.Build([&] {
        parent = SceneObject::Create("Parent");
        box = MakeBox("Box", {0, 0, 0}, {2, 2, 2}, 0, &parent->transform());
    });
    // The ray runs from height 5 to -5 through a box whose top is at 1. The enable and activation
    // changes below are tested without stepping, so they must take effect at once.
    auto hits = [] { return Physics::Raycast({0, 5, 0}, Vector3::Down(), 10); };
    EXPECT_TRUE(hits());
    box->SetEnabled(false);
    EXPECT_FALSE(hits());
    box->SetEnabled(true);
    EXPECT_TRUE(hits());
    parent->SetActive(false);
    EXPECT_FALSE(hits());
    parent->SetActive(true);
    EXPECT_TRUE(hits());
    Object::Destroy(&box->gameObject());
    // Destruction waits for the end of the frame, so the miss can be expected only after a step.
    h.Step();
    EXPECT_FALSE(hits());
}

TEST_F(PhysicsTest, WhetherRaysHitTriggersFollowsTheGlobalSettingUnlessTheQuerySays) {
    h.Build([&] {
        MakeBox("Trigger", {0, 0, 0}, {2, 2, 2})->isTrigger = true;
        MakeBox("Solid", {0, -4, 0}, {2, 2, 2});
    });
    // The trigger's top at 1 lies above the solid's at -3, so "Solid" is nearest only when
    // triggers are skipped.
    auto nearest = [](QueryTriggerInteraction q) {
        RaycastHit hit;
        Physics::Raycast({0, 5, 0}, Vector3::Down(), hit, 20, Layers::ALL, q);
        return HitName(hit);
    };
    EXPECT_TRUE(Physics::queriesHitTriggers);  // on by default
    EXPECT_EQ(nearest(QueryTriggerInteraction::UseGlobal), "Trigger");
    EXPECT_EQ(nearest(QueryTriggerInteraction::Ignore), "Solid");
    // With the setting off, UseGlobal skips triggers while an explicit Collide still finds them,
    // so the query's own choice wins.
    Physics::queriesHitTriggers = false;
    EXPECT_EQ(nearest(QueryTriggerInteraction::UseGlobal), "Solid");
    EXPECT_EQ(nearest(QueryTriggerInteraction::Collide), "Trigger");
    EXPECT_EQ(Physics::RaycastAll({0, 5, 0}, Vector3::Down(), 20).size(), 1u);
    // The setting is static and would carry over into later tests if it stayed off. The last check
    // also relies on it: both boxes count again.
    Physics::queriesHitTriggers = true;
    EXPECT_EQ(Physics::RaycastAll({0, 5, 0}, Vector3::Down(), 20).size(), 2u);
}

TEST_F(PhysicsTest, MalformedRaysLogAndMissInsteadOfHittingAnything) {
    h.Build([&] { MakeBox("Box", {0, 0, 0}); });
    // One record serves all the failing queries, so the collider check after them shows that none
    // of them wrote a hit into it.
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::Zero(), hit, 10));
    EXPECT_TRUE(Log::Contains("zero direction"));
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::Down(), hit, -1));
    // NaN compares false with everything, so a plain range check can let it slip through.
    EXPECT_FALSE(Physics::Raycast({0, NAN, 0}, Vector3::Down(), hit, 10));
    EXPECT_FALSE(hit.collider);
    // A box scaled to nothing (the start of a pop-up show) has no faces to hit.
    h.scene().Objects().front()->transform().SetLocalScale({0, 0, 0});
    // The same ray would hit the box at distance 4 at normal scale, so the miss comes from the
    // zero scale alone.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::Down(), hit, 10));
}

TEST_F(PhysicsTest, AHitRecordLetsGoOfADestroyedCollider) {
    h.Build([&] { MakeBox("Box", {0, 0, 0}); });
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::Down(), hit, 10));
    ASSERT_NE(hit.gameObject(), nullptr);
    Object::Destroy(hit.gameObject());
    // Until this step the destroyed object still exists, and the record would still lead to it.
    h.Step();
    EXPECT_EQ(hit.gameObject(), nullptr);
    EXPECT_EQ(hit.transform(), nullptr);
}

}  // namespace
}  // namespace pobbin
