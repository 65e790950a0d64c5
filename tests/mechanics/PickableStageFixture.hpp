#pragma once
// Stage pieces for the tests of pickables, the opening show and the goal, on top of the movement stage.
#include <string>

#include "mechanics/CollectableManager.hpp"
#include "mechanics/PickableItem.hpp"
#include "platform/Object.hpp"
#include "platform/Resources.hpp"
#include "tests/core/StageFixture.hpp"

namespace pobbin::testing {

class PickableStageFixture : public StageFixture {
protected:
    // Events declared by the tests below this fixture die before the harness: the scene goes first,
    // so its listeners let go of them while they still exist.
    void TearDown() override {
        h.engine().UnloadScenesExceptPersistent();
        StageFixture::TearDown();
    }

    // A trigger volume over a cell at the hero's height.
    static BoxCollider* Trigger(SceneObject& o) {
        auto* box = o.AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {0.8f, 0.8f, 0.8f};
        return box;
    }

    SceneObject* TaggedPickable(int x, int z, const std::string& name = "Pickable") {
        SceneObject* o = SceneObject::Create(name);
        o->SetTag("Pickable");
        o->transform().SetPosition(Cell(x, z, 0.5f));
        Trigger(*o);
        return o;
    }

    PickableItem* Pickable(int x, int z, const std::string& name = "Pickable") {
        return TaggedPickable(x, z, name)->AddComponent<PickableItem>();
    }

    // A template that leaves a marked object behind, so tests can see which effect was placed.
    static void RegisterEffect(const std::string& name) {
        Resources::RegisterPrefab(name, [name](Transform* parent) {
            SceneObject* o = SceneObject::Create(name + " (effect)", parent);
            o->SetTag("Effect");
            return o;
        });
    }

    // Takes one counted step and waits for the turn to close.
    void StepAndSettle(Direction d) {
        hero->ReceiveAxisInput(d);
        ASSERT_TRUE(Settle());
    }
};

}  // namespace pobbin::testing
