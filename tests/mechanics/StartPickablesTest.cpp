/*
 * Checks the opening show that hides the tagged objects and grows them back one after another,
 * with an event per item and one for the end. Each test builds the show, runs a frame, calls
 * PlayAnimation and then samples scales or event counts at chosen times.
 */
#include "tests/mechanics/PickableStageFixture.hpp"

#include "mechanics/StartPickables.hpp"

using namespace pobbin;
using namespace pobbin::testing;

namespace {

class StartPickablesTest : public PickableStageFixture {
protected:
    CountedEvent oneDone, allDone;
};

TEST_F(StartPickablesTest, ItemsAppearOneAfterAnother) {
    h.backend().SetFrameStep(0.01f);
    std::vector<SceneObject*> items;
    StartPickables* show = nullptr;
    h.Build([&] {
        for (int i = 0; i < 3; ++i) items.push_back(TaggedPickable(i, 0, "Item " + std::to_string(i)));
        SceneObject::Create("Untagged")->transform().SetLocalScale({1, 1, 1});
        show = SceneObject::Create("Start Pickables")->AddComponent<StartPickables>();
        show->delay = 0.5f;
        show->delayBetweenPicks = 0.2f;
        show->PickableAnimationCompleted = &oneDone.event;
        show->AllPickablesAnimationCompleted = &allDone.event;
        Wire(oneDone);
        Wire(allDone);
    });
    h.Step();
    show->PlayAnimation();
    // No frame has passed since PlayAnimation: the items must vanish within the call itself, or
    // they would be seen at full size first.
    for (SceneObject* item : items) EXPECT_EQ(item->transform().localScale(), Vector3::Zero());
    EXPECT_EQ(Object::Find("Untagged")->transform().localScale(), Vector3::One());

    // Item k grows during [0.5 + 0.2k, 0.7 + 0.2k]; sample in the middle of each slot.
    h.StepSeconds(0.45f);
    for (SceneObject* item : items) EXPECT_EQ(item->transform().localScale().x, 0);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE("slot " + std::to_string(k));
        // The clock stood at 0.45 s, so the samples fall at 0.6, 0.8 and 1.0 s; the 0.05 s at the
        // loop's end makes up the 0.2 s stride.
        h.StepSeconds(0.15f);
        for (int j = 0; j < 3; ++j) {
            float s = items[j]->transform().localScale().x;
            if (j < k) {
                EXPECT_NEAR(s, 1, 1e-5f) << "item " << j << " done";
            } else if (j == k) {
                EXPECT_GT(s, 0.05f);
                EXPECT_LT(s, 1);
            } else {
                EXPECT_EQ(s, 0) << "item " << j << " waits";
            }
        }
        // In the middle of slot k, just the k earlier items have finished.
        EXPECT_EQ(oneDone.raised, k);
        EXPECT_EQ(allDone.raised, 0);
        h.StepSeconds(0.05f);
    }
    h.StepSeconds(0.05f);
    for (SceneObject* item : items) EXPECT_NEAR(item->transform().localScale().y, 1, 1e-5f);
    EXPECT_EQ(oneDone.raised, 3);
    EXPECT_EQ(allDone.raised, 1);
}

// With nothing to grow, the end must still be reported, or a listener waiting for it would hang.
// The checks at 0.25 and 0.35 s bracket the 0.3 s delay.
TEST_F(StartPickablesTest, AStageWithoutItemsEndsItsShowAfterTheDelay) {
    StartPickables* show = nullptr;
    h.Build([&] {
        show = SceneObject::Create("Start Pickables")->AddComponent<StartPickables>();
        show->delay = 0.3f;
        show->AllPickablesAnimationCompleted = &allDone.event;
        Wire(allDone);
    });
    h.Step();
    show->PlayAnimation();
    h.StepSeconds(0.25f);
    EXPECT_EQ(allDone.raised, 0);
    h.StepSeconds(0.1f);
    EXPECT_EQ(allDone.raised, 1);
}

}  // namespace
