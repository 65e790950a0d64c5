/*
 * Builds a canvas with three anchor points and a line in the headless harness, then checks how the
 * line is stretched, turned and coloured between two of them. SetAnchorPoints takes effect at
 * once, so its results are read without another Step; later changes to an anchor or to the lock
 * are picked up by the next Step.
 */
#include <gtest/gtest.h>

#include "backends/headless/Harness.hpp"
#include "platform/SceneObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "stages/PathLine.hpp"

namespace pobbin {
namespace {

RectTransform* Anchor(SceneObject& parent, Vector2 at) {
    SceneObject* o = SceneObject::Create("Anchor", &parent.transform());
    RectTransform& rt = RectTransform::Of(*o);
    // One shared central anchor gives the points a common origin, so lengths are plain
    // differences: from -150 to 150 is 300.
    rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt.SetAnchoredPosition(at);
    return &rt;
}

TEST(PathLineTest, SpansItsAnchorsTurnsTowardsTheSecondAndDimsTowardsALock) {
    Harness h;
    PathLine* line = nullptr;
    RectTransform *a = nullptr, *b = nullptr, *c = nullptr;
    bool locked = false;
    h.Build([&] {
        SceneObject* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        RectTransform::Of(*canvas);
        a = Anchor(*canvas, {-150, 0});
        b = Anchor(*canvas, {150, 0});
        c = Anchor(*canvas, {-150, 200});
        SceneObject* o = SceneObject::Create("Line", &canvas->transform());
        RectTransform::Of(*o).SetSizeDelta({10, 12});
        o->AddComponent<Image>();
        line = o->AddComponent<PathLine>();
        // The callback captures the local by reference, so flipping it below changes the answer
        // the line gets without setting it again.
        line->targetLocked = [&] { return locked; };
    });
    h.Step();
    RectTransform& rt = RectTransform::Of(line->gameObject());
    line->SetAnchorPoints(a, b);
    EXPECT_FLOAT_EQ(rt.sizeDelta().x, 300);
    EXPECT_FLOAT_EQ(rt.sizeDelta().y, 12) << "the thickness stays";
    EXPECT_NEAR(line->transform().localEulerAngles().z, 0, 1e-3);
    EXPECT_EQ(line->GetComponent<Image>()->color, line->baseColor);

    locked = true;
    line->SetAnchorPoints(a, c);
    EXPECT_FLOAT_EQ(rt.sizeDelta().x, 200);
    EXPECT_NEAR(line->transform().localEulerAngles().z, 90, 1e-3);
    EXPECT_EQ(line->GetComponent<Image>()->color, line->disabledColor);

    c->SetAnchoredPosition({-150, 300});  // the far end moves: the line follows in the next frame
    locked = false;
    h.Step();
    EXPECT_FLOAT_EQ(rt.sizeDelta().x, 300);
    EXPECT_EQ(line->GetComponent<Image>()->color, line->baseColor) << "a stage opened since lights its line again";
}

}  // namespace
}  // namespace pobbin
