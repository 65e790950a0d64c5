/*
 * Walks the hero over pickable items on small stages and checks the manager's count, the doors it
 * opens and the effect left behind. Stage pieces are made inside h.Build and Begin starts play; a
 * test that counts the all-collected list hooks in after that. A step onto an item's cell takes
 * the item and raises the count, and the doors open when the count reaches the number of tagged
 * objects. The bobbing test needs neither hero nor manager.
 */
#include "tests/mechanics/PickableStageFixture.hpp"

#include <cmath>

#include "mechanics/OpenDoor.hpp"
#include "mechanics/PickableAnimation.hpp"
#include "platform/Log.hpp"
#include "platform/Tweens.hpp"
#include "platform/render/ParticleSystem.hpp"

using namespace pobbin;
using namespace pobbin::testing;

namespace {

class PickableItemTest : public PickableStageFixture {
protected:
    CountedEvent picked;
    CollectableManager* manager = nullptr;
    int allCollected = 0;

    void Manager() {
        manager = SceneObject::Create("Collectables")->AddComponent<CollectableManager>();
    }
    // After Start, so the manager's list is the run-time one.
    void CountAllCollected() {
        manager->OnPickingAll.push_back([this] { ++allCollected; });
    }

    // Plain pointers to the parts whose state shows whether a door is open: the collider's center,
    // the shield's scale and which particle systems play. It owns nothing.
    struct Door {
        OpenDoor* door;
        BoxCollider* box;
        SceneObject* shield;
        ParticleSystem *burst, *light, *dark;
    };
    Door MakeDoor(int x, int z) {
        SceneObject* o = Ground(x, z, 2);
        o->name = "Door";
        Door d{};
        d.door = o->AddComponent<OpenDoor>();
        d.box = o->GetComponent<BoxCollider>();
        d.shield = SceneObject::Create("Shield", &o->transform());
        auto effect = [&](const char* name) {
            auto* p = SceneObject::Create(name, &o->transform())->AddComponent<ParticleSystem>();
            p->playOnAwake = false;
            p->loop = true;  // so "playing" reads the door's state, not the effect's length
            return p;
        };
        d.burst = effect("Burst");
        d.light = effect("Light");
        d.dark = effect("Dark");
        // The dark effect plays from the start and marks the door as shut; the other two stay
        // silent until something plays them.
        d.dark->playOnAwake = true;
        d.door->boxCollider = d.box;
        d.door->shield = d.shield;
        d.door->particle = d.burst;
        d.door->particalEssenceLight = d.light;
        d.door->particalEssenceDark = d.dark;
        return d;
    }
    // A shut door has its collider still centred on the block and its shield at full size. Opening
    // moves the center to y -20 and shrinks the shield to 0, so the two states cannot be confused.
    static void ExpectShut(const Door& d) {
        EXPECT_TRUE(Vector3::Approximately(d.box->center, Vector3::Zero()));
        EXPECT_NEAR(d.shield->transform().localScale().x, 1, 1e-5f);
        EXPECT_FALSE(d.burst->isPlaying());
        EXPECT_TRUE(d.dark->isPlaying());
    }
};

// The hero walks over items at cells 1, 2 and 3 and ends beside the door at 4. The second door
// stands off the path, in row 2, so both must open wherever the hero is.
TEST_F(PickableItemTest, ThirdOfThreeItemsRunsTheAllCollectedListOnceAndOpensEveryDoor) {
    PickableItem* items[3]{};
    Door doors[2];
    h.Build([&] {
        Layout({"......"});
        BodiedHero(0, 0, Direction::Right);
        Manager();
        for (int i = 0; i < 3; ++i) {
            items[i] = Pickable(i + 1, 0);
            items[i]->OnPickEvent = &picked.event;
        }
        doors[0] = MakeDoor(4, 0);  // in the hero's way
        doors[1] = MakeDoor(3, 2);
        Wire(picked);
    });
    Begin();
    CountAllCollected();
    ASSERT_EQ(manager->max(), 3);
    EXPECT_EQ(manager->pickablesList.size(), 3u);

    for (int i = 0; i < 3; ++i) {
        StepAndSettle(Direction::Right);
        h.Step(3);  // linger on the cell: an item is counted once however long the hero stands in it
        EXPECT_FALSE(items[i]->gameObject().activeSelf()) << "item " << i;
        EXPECT_EQ(manager->count(), i + 1);
        EXPECT_EQ(picked.raised, i + 1);
        EXPECT_EQ(allCollected, i == 2 ? 1 : 0) << "after item " << i;
        if (i < 2)
            for (const Door& d : doors) ExpectShut(d);
        // The hero is on cell 2 now, so the door at 4 is two cells ahead and must still block.
        if (i == 1) {
            EXPECT_TRUE(hero->IsPathBlocked(Direction::Right, 2, false));
        }
    }
    h.StepSeconds(OpenDoor::SHIELD_FADE_SECONDS + 0.1f);
    for (const Door& d : doors) {
        EXPECT_TRUE(Vector3::Approximately(d.box->center, {0, -20, 0}));
        EXPECT_NEAR(d.shield->transform().localScale().x, 0, 1e-4f);
        EXPECT_TRUE(d.light->isPlaying());
        EXPECT_FALSE(d.dark->isPlaying());
    }
    EXPECT_FALSE(hero->IsPathBlocked(Direction::Right, 1, true)) << "the open door no longer blocks";
    EXPECT_EQ(allCollected, 1);
}

// The target counts tagged objects, while the list holds those with the component: three tags give
// a max of 3, two items a list of 2. The count therefore stops at 2 of 3 and the all-collected
// callbacks do not run.
TEST_F(PickableItemTest, TaggedObjectWithoutAnItemCountsButKeepsTheDoorsShutForEver) {
    Door door;
    h.Build([&] {
        Layout({"......"});
        BodiedHero(0, 0, Direction::Right);
        Manager();
        Pickable(1, 0);
        TaggedPickable(2, 0, "Decoy");  // tagged, but nothing to collect
        Pickable(3, 0);
        door = MakeDoor(1, 2);
    });
    Begin();
    CountAllCollected();
    EXPECT_EQ(manager->max(), 3);
    EXPECT_EQ(manager->pickablesList.size(), 2u);
    for (int i = 0; i < 4; ++i) StepAndSettle(Direction::Right);
    EXPECT_EQ(manager->count(), 2);
    EXPECT_TRUE(Object::Find("Decoy")) << "the decoy is never taken";
    h.StepSeconds(1.5f);
    EXPECT_EQ(allCollected, 0);
    ExpectShut(door);
}

// The crate slides from cell 3 to cell 1 and crosses the item at 2; the extra trigger is placed
// right on it. Neither may take the item, and the hero's two steps then show that it could be
// taken.
TEST_F(PickableItemTest, OnlyTheHeroCollects) {
    PickableItem* item = nullptr;
    SceneObject* crate = nullptr;
    h.Build([&] {
        Layout({"...."});
        BodiedHero(0, 0, Direction::Right);
        Manager();
        item = Pickable(2, 0);
        crate = SceneObject::Create("Crate");
        crate->transform().SetPosition(Cell(3, 0, 0.5f));
        crate->AddComponent<BoxCollider>()->size = {0.8f, 0.8f, 0.8f};
    });
    Begin();
    // Another solid and another trigger pass through the item.
    Tweens::MoveTo(crate->transform(), Cell(1, 0, 0.5f), 0.3f);
    SceneObject* otherTrigger = SceneObject::Create("Other trigger");
    otherTrigger->transform().SetPosition(Cell(2, 0, 0.5f));
    Trigger(*otherTrigger);
    h.StepSeconds(0.5f);
    EXPECT_TRUE(item->gameObject().activeSelf());
    EXPECT_EQ(manager->count(), 0);

    StepAndSettle(Direction::Right);
    StepAndSettle(Direction::Right);
    EXPECT_FALSE(item->gameObject().activeSelf());
    EXPECT_EQ(manager->count(), 1);
}

// One item per case, taken by one step. The pick count selects the template and is capped at 2, so
// a count of 7 with three templates gives Spark 2. A count of 1 with a single template points past
// the list: nothing is placed, yet the item still counts as collected.
TEST_F(PickableItemTest, EffectFollowsThePickCountAndAMissingOneDoesNotStopTheCollection) {
    struct Case {
        int pickCount;
        int effects;  // templates the item holds
        const char* expected;  // the placed effect, or null for none
    };
    const Case cases[] = {
        {0, 3, "Spark 0 (effect)"}, {1, 3, "Spark 1 (effect)"}, {2, 3, "Spark 2 (effect)"},
        {7, 3, "Spark 2 (effect)"}, {1, 1, nullptr},          {0, 0, nullptr},
    };
    for (const char* n : {"Spark 0", "Spark 1", "Spark 2"}) RegisterEffect(n);
    std::vector<PickableItem*> items;
    h.Build([&] {
        Layout({"........"});
        BodiedHero(0, 0, Direction::Right);
        Manager();
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            PickableItem* p = Pickable(static_cast<int>(i) + 1, 0, "Item " + std::to_string(i));
            for (int k = 0; k < cases[i].effects; ++k) p->particles.push_back("Spark " + std::to_string(k));
            for (int k = 0; k < cases[i].pickCount; ++k) p->IncreasePickCount();
            items.push_back(p);
        }
    });
    Begin();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Effects from earlier cases stay in the scene, so the check compares with the number
        // before this step and takes the last one found as the new one.
        auto before = Object::FindGameObjectsWithTag("Effect").size();
        StepAndSettle(Direction::Right);
        auto effects = Object::FindGameObjectsWithTag("Effect");
        SCOPED_TRACE("case " + std::to_string(i));
        EXPECT_FALSE(items[i]->gameObject().activeSelf());
        EXPECT_EQ(manager->count(), static_cast<int>(i) + 1);
        if (!cases[i].expected) {
            EXPECT_EQ(effects.size(), before);
            continue;
        }
        ASSERT_EQ(effects.size(), before + 1);
        SceneObject* placed = effects.back();
        EXPECT_EQ(placed->name, cases[i].expected);
        EXPECT_TRUE(Vector3::Approximately(placed->transform().position(), Cell(static_cast<int>(i) + 1, 0, 0.5f)));
        EXPECT_EQ(placed->transform().parent(), nullptr);
    }
    EXPECT_TRUE(Log::Contains("has no collection effect"));
}

// Both items start at the middle, 2.5, and swing in mirror image, so their heights add up to 5:
// with one at 2.2 the other is at 2.8.
TEST_F(PickableItemTest, ItemsBobBetweenTwoAndThreeInOppositePhase) {
    SceneObject *a = nullptr, *b = nullptr;
    h.Build([&] {
        a = SceneObject::Create("A");
        a->transform().SetPosition({0, 2.5f, 0});
        a->AddComponent<PickableAnimation>();
        b = SceneObject::Create("B");
        b->transform().SetPosition({2, 2.5f, 0});
        b->AddComponent<PickableAnimation>()->alternateAnimamation = true;
    });
    h.StepSeconds(0.5f);  // A heads down first, B up
    EXPECT_LT(a->transform().position().y, 2.4f);
    EXPECT_GT(b->transform().position().y, 2.6f);
    h.StepSeconds(0.55f);
    // The bounds start at the opposite ends, low at 3 and high at 2, so the samples spread them to
    // the range really reached.
    float lowA = 3, highA = 2;
    int apart = 0;
    for (int i = 0; i < 240; ++i) {
        h.Step();
        float ya = a->transform().position().y, yb = b->transform().position().y;
        EXPECT_GE(ya, 2 - 1e-3f);
        EXPECT_LE(ya, 3 + 1e-3f);
        EXPECT_NEAR(ya + yb, 5, 0.06f) << "frame " << i;
        lowA = std::min(lowA, ya);
        highA = std::max(highA, ya);
        // The heights differ by more than 0.5 when an item is over 0.25 from the middle. Two items
        // resting at 2.5 would pass the sum check but not this one.
        if (std::fabs(ya - yb) > 0.5f) ++apart;
    }
    EXPECT_NEAR(lowA, 2, 0.02f);
    EXPECT_NEAR(highA, 3, 0.02f);
    EXPECT_GT(apart, 60) << "they swing, not stand together";
}

}  // namespace
