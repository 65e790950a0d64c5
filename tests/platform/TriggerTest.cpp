#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/Harness.hpp"
#include "platform/BoxCollider.hpp"
#include "platform/Object.hpp"
#include "platform/PhysicsWorld.hpp"

namespace pobbin {
namespace {

using Events = std::vector<std::string>;

// Writes every notification its object receives into a log shared by the test.
class Recorder : public Component {
public:
    explicit Recorder(Events& events) : events_(events) {}
    void OnTriggerEnter(Collider& other) override { events_.push_back(gameObject().name + " enter " + other.gameObject().name); }
    void OnTriggerExit(Collider& other) override { events_.push_back(gameObject().name + " exit " + other.gameObject().name); }

private:
    Events& events_;
};

class TriggerTest : public ::testing::Test {
protected:
    BoxCollider* Make(const std::string& name, Vector3 position, Vector3 size, bool trigger,
                      Transform* parent = nullptr) {
        SceneObject* o = SceneObject::Create(name, parent);
        o->transform().SetPosition(position);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        o->AddComponent<Recorder>(events);
        return box;
    }
    PhysicsWorld& world() { return *h.engine().GetSystem<PhysicsWorld>(); }

    Harness h;
    Events events;
};

// A box moved a little every frame, the way a tween moves the hero through the goal.
TEST_F(TriggerTest, AMovingBoxEntersMidMoveStaysWithoutASecondEnterAndExitsWhenItLeaves) {
    BoxCollider* hero = nullptr;
    h.Build([&] {
        Make("Goal", {0, 0, 0}, {2, 2, 2}, true);
        hero = Make("Hero", {-6, 0, 0}, {1, 1, 1}, false);
    });
    int enteredAtFrame = -1, exitedAtFrame = -1;
    int firstOverlapFrame = -1, firstApartAgainFrame = -1;
    for (int frame = 0; frame < 120; ++frame) {
        float x = -6 + 0.1f * static_cast<float>(frame);
        hero->transform().SetPosition({x, 0.2f, 0.3f});
        bool overlapping = std::fabs(x) < 1.5f - 1e-3f;
        if (overlapping && firstOverlapFrame < 0) firstOverlapFrame = frame;
        if (!overlapping && firstOverlapFrame >= 0 && firstApartAgainFrame < 0) firstApartAgainFrame = frame;
        std::size_t before = events.size();
        h.Step();
        if (events.size() == before) continue;
        if (enteredAtFrame < 0)
            enteredAtFrame = frame;
        else
            exitedAtFrame = frame;
    }
    EXPECT_EQ(events, (Events{"Goal enter Hero", "Hero enter Goal", "Goal exit Hero", "Hero exit Goal"}));
    // Not every frame holds a fixed step (60 frames against 50 steps a second): allow one frame's lag.
    EXPECT_GE(enteredAtFrame, firstOverlapFrame);
    EXPECT_LE(enteredAtFrame, firstOverlapFrame + 1);
    EXPECT_GE(exitedAtFrame, firstApartAgainFrame);
    EXPECT_LE(exitedAtFrame, firstApartAgainFrame + 1);
}

// A turning piece carries its cell over a trigger; the boxes' real shapes decide, not their bounds.
TEST_F(TriggerTest, TurnedBoxesOverlapByTheirShapeNotTheirBounds) {
    BoxCollider* block = nullptr;
    h.Build([&] {
        Make("Trigger", {0, 0, 0}, {2, 2, 2}, true);
        block = Make("Block", {1.9f, 0, 1.9f}, {2, 2, 2}, false);
        block->transform().SetEulerAngles({0, 45, 0});
    });
    h.Step(3);
    ASSERT_TRUE(block->bounds().Intersects(world().colliders()[0]->bounds()));
    EXPECT_TRUE(events.empty()) << "bounds overlap but the turned block's face stays clear";
    block->transform().SetPosition({1.6f, 0, 1.6f});
    h.Step(3);
    EXPECT_EQ(events, (Events{"Trigger enter Block", "Block enter Trigger"}));

    // Turning the block back square at the same place keeps it overlapping: no new enter.
    events.clear();
    block->transform().SetEulerAngles({0, 0, 0});
    h.Step(3);
    EXPECT_TRUE(events.empty());
}

TEST_F(TriggerTest, BoxesThatOnlyTouchFaceToFaceDoNotOverlap) {
    h.Build([&] {
        Make("Trigger", {0, 0, 0}, {2, 2, 2}, true);
        Make("Beside", {2, 0, 0}, {2, 2, 2}, false);
        Make("Below", {0, -2, 0}, {2, 2, 2}, false);
        Make("Corner", {2, 2, 2}, {2, 2, 2}, false);
    });
    h.Step(5);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(world().overlapCount(), 0u);
}

TEST_F(TriggerTest, TwoTriggersMakeOnePairAndEachSideIsToldOnce) {
    BoxCollider* mover = nullptr;
    h.Build([&] {
        Make("Plate", {0, 0, 0}, {2, 2, 2}, true);
        mover = Make("Item", {0.5f, 0, 0}, {1, 1, 1}, true);
    });
    h.Step(5);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_NE(std::find(events.begin(), events.end(), "Plate enter Item"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "Item enter Plate"), events.end());
    mover->transform().SetPosition({10, 0, 0});
    h.Step(2);
    EXPECT_EQ(events.size(), 4u);
}

// A box that leaves one trigger for the next within a single step leaves first.
TEST_F(TriggerTest, LeavingIsToldBeforeEnteringInTheSameStep) {
    BoxCollider* hero = nullptr;
    h.Build([&] {
        Make("First", {0, 0, 0}, {2, 2, 2}, true);
        Make("Second", {4, 0, 0}, {2, 2, 2}, true);
        hero = Make("Hero", {0, 0, 0}, {1, 1, 1}, false);
    });
    h.Step(3);
    events.clear();
    hero->transform().SetPosition({4, 0, 0});
    h.Step(3);
    EXPECT_EQ(events, (Events{"First exit Hero", "Hero exit First", "Second enter Hero", "Hero enter Second"}));
}

// Whatever takes a collider out while it overlaps ends the overlap without telling anyone; if it
// comes back while still overlapping, that is a fresh enter.
TEST(TriggerOverlap, TakingAColliderOutWhileOverlappingEndsTheOverlapSilently) {
    enum class Way { DisableCollider, DeactivateObject, DeactivateParent, Destroy };
    struct Case {
        const char* what;
        Way way;
        bool onTrigger;  // act on the trigger, else on the box inside it
    };
    const Case cases[] = {
        {"collider disabled (a broken block)", Way::DisableCollider, false},
        {"trigger's collider disabled", Way::DisableCollider, true},
        {"object deactivated (an inactive swapper block)", Way::DeactivateObject, false},
        {"trigger object deactivated (a collected item)", Way::DeactivateObject, true},
        {"parent deactivated", Way::DeactivateParent, false},
        {"object destroyed", Way::Destroy, false},
        {"trigger destroyed", Way::Destroy, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness local;
        Events log;
        BoxCollider* boxes[2] = {};
        SceneObject* parents[2] = {};
        local.Build([&] {
            for (int i = 0; i < 2; ++i) {
                parents[i] = SceneObject::Create(i == 0 ? "TriggerParent" : "BoxParent");
                SceneObject* o = SceneObject::Create(i == 0 ? "Trigger" : "Box", &parents[i]->transform());
                boxes[i] = o->AddComponent<BoxCollider>();
                boxes[i]->size = i == 0 ? Vector3{2, 2, 2} : Vector3{1, 1, 1};
                boxes[i]->isTrigger = i == 0;
                o->AddComponent<Recorder>(log);
            }
        });
        local.Step(3);
        ASSERT_EQ(log, (Events{"Trigger enter Box", "Box enter Trigger"}));
        log.clear();

        BoxCollider* target = boxes[c.onTrigger ? 0 : 1];
        SceneObject& object = target->gameObject();
        switch (c.way) {
            case Way::DisableCollider: target->SetEnabled(false); break;
            case Way::DeactivateObject: object.SetActive(false); break;
            case Way::DeactivateParent: parents[c.onTrigger ? 0 : 1]->SetActive(false); break;
            case Way::Destroy: Object::Destroy(&object); break;
        }
        local.Step(5);
        EXPECT_TRUE(log.empty()) << log.front();
        EXPECT_EQ(local.engine().GetSystem<PhysicsWorld>()->overlapCount(), 0u);
        if (c.way == Way::Destroy) continue;

        switch (c.way) {
            case Way::DisableCollider: target->SetEnabled(true); break;
            case Way::DeactivateObject: object.SetActive(true); break;
            case Way::DeactivateParent: parents[c.onTrigger ? 0 : 1]->SetActive(true); break;
            case Way::Destroy: break;
        }
        local.Step(5);
        EXPECT_EQ(log, (Events{"Trigger enter Box", "Box enter Trigger"}));
    }
}

// The same rule, with the collider back before the next step has even looked.
TEST_F(TriggerTest, AColliderSwitchedOffAndOnBetweenStepsEntersAfresh) {
    BoxCollider* box = nullptr;
    h.Build([&] {
        Make("Trigger", {0, 0, 0}, {2, 2, 2}, true);
        box = Make("Box", {0, 0, 0}, {1, 1, 1}, false);
    });
    h.Step(3);
    events.clear();
    box->SetEnabled(false);
    box->SetEnabled(true);
    h.Step(3);
    EXPECT_EQ(events, (Events{"Trigger enter Box", "Box enter Trigger"}));
}

// A goal that hides the hero the moment it enters: the hero, gone, hears nothing more of it.
class HideOnEnter : public Component {
public:
    void OnTriggerEnter(Collider& other) override { other.gameObject().SetActive(false); }
};

TEST_F(TriggerTest, AListenerThatHidesTheOtherObjectEndsTheOverlapBeforeTheOtherSideIsTold) {
    BoxCollider* hero = nullptr;
    h.Build([&] {
        BoxCollider* goal = Make("Goal", {0, 0, 0}, {2, 2, 2}, true);
        goal->gameObject().AddComponent<HideOnEnter>();
        hero = Make("Hero", {0, 0, 0}, {1, 1, 1}, false);
    });
    h.Step(5);
    EXPECT_EQ(events, (Events{"Goal enter Hero"}));
    EXPECT_EQ(world().overlapCount(), 0u);
    EXPECT_FALSE(hero->gameObject().activeSelf());
}

TEST_F(TriggerTest, DisabledComponentsAreNotToldButTheirNeighboursAre) {
    Events quiet;
    h.Build([&] {
        Make("Trigger", {0, 0, 0}, {2, 2, 2}, true);
        BoxCollider* box = Make("Box", {0, 0, 0}, {1, 1, 1}, false);
        box->gameObject().AddComponent<Recorder>(quiet)->SetEnabled(false);
    });
    h.Step(3);
    EXPECT_EQ(events, (Events{"Trigger enter Box", "Box enter Trigger"}));
    EXPECT_TRUE(quiet.empty());
}

// A solid box moving onto a trigger that is itself moving (a pickable riding on a mover).
TEST_F(TriggerTest, BothBoxesMovingStillMeetOnce) {
    BoxCollider* item = nullptr;
    BoxCollider* hero = nullptr;
    h.Build([&] {
        item = Make("Item", {5, 0, 0}, {1, 1, 1}, true);
        hero = Make("Hero", {-5, 0, 0}, {1, 1, 1}, false);
    });
    for (int frame = 0; frame < 100; ++frame) {
        float t = static_cast<float>(frame) * 0.1f;
        item->transform().SetPosition({5 - t, 0, 0});
        hero->transform().SetPosition({-5 + t, 0, 0});
        h.Step();
    }
    EXPECT_EQ(events, (Events{"Item enter Hero", "Hero enter Item", "Item exit Hero", "Hero exit Item"}));
}

}  // namespace
}  // namespace pobbin

namespace pobbin {
namespace {

// Many triggers of mixed sizes (the grid's path, and its wide triggers) among solid blocks: every
// overlap with a trigger is found once, and no pair of solids or touching boxes counts.
TEST(TriggerGridTest, ManyTriggersAreFoundAsAPairByPairCheckFindsThem) {
    Harness h;
    struct Box {
        Vector3 position, size;
        bool trigger;
    };
    std::vector<Box> boxes;
    for (int x = 0; x < 12; ++x)
        for (int z = 0; z < 12; ++z) {
            boxes.push_back({{x * 2.0f, -1, z * 2.0f}, {2, 2, 2}, false});                      // the floor
            if ((x + z) % 3 == 0)  // items, placed every way across the cells
                boxes.push_back({{x * 2.0f + 0.6f * (z % 3), 0.5f, z * 2.0f - 0.7f * (x % 4)}, {1, 2, 1}, true});
        }
    boxes.push_back({{11, 0, 11}, {30, 1, 30}, true});    // a trigger over the whole stage
    boxes.push_back({{3, 0.5f, 3}, {3, 1, 3}, true});     // one over several cells
    boxes.push_back({{40, 0, 40}, {2, 2, 2}, true});      // far from everything
    boxes.push_back({{4, 1, 0}, {2, 2, 2}, false});       // touches the items' tops only on a face
    h.Build([&] {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            SceneObject* o = SceneObject::Create("box " + std::to_string(i));
            o->transform().SetPosition(boxes[i].position);
            auto* c = o->AddComponent<BoxCollider>();
            c->size = boxes[i].size;
            c->isTrigger = boxes[i].trigger;
        }
    });
    std::size_t expected = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            if (!boxes[i].trigger && !boxes[j].trigger) continue;
            Bounds a{boxes[i].position - boxes[i].size * 0.5f, boxes[i].position + boxes[i].size * 0.5f};
            Bounds b{boxes[j].position - boxes[j].size * 0.5f, boxes[j].position + boxes[j].size * 0.5f};
            expected += a.Intersects(b);
        }
    h.Step(3);
    EXPECT_GT(expected, 200u);
    EXPECT_EQ(h.engine().GetSystem<PhysicsWorld>()->overlapCount(), expected);
}

}  // namespace
}  // namespace pobbin
