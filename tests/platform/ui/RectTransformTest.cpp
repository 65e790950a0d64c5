/*
 * Checks where rect transforms end up on screen and how a canvas scaler turns the screen size into
 * a scale factor. The layout tests build a fresh UiScene, set anchors, pivot, size and offset on
 * an element, and read the result back as world corners or local position. The scaler tests write
 * Screen::width and Screen::height, static values that the scene sets when built and resets when
 * destroyed, so one case does not leak its screen into the next.
 */
#include <gtest/gtest.h>

#include "platform/ui/CanvasScaler.hpp"
#include "tests/platform/ui/UiTestScene.hpp"

using namespace pobbin;
using pobbin::testing::UiScene;

namespace {

// Compares two opposite corners, index 0 for the lower left and index 2 for the upper right, which
// is enough to fix an unrotated rectangle. The tolerance of a thousandth of a pixel absorbs float
// rounding.
void ExpectCorners(const RectTransform& rt, Vector2 lowerLeft, Vector2 upperRight) {
    auto c = rt.GetWorldCorners();
    EXPECT_NEAR(c[0].x, lowerLeft.x, 1e-3f);
    EXPECT_NEAR(c[0].y, lowerLeft.y, 1e-3f);
    EXPECT_NEAR(c[2].x, upperRight.x, 1e-3f);
    EXPECT_NEAR(c[2].y, upperRight.y, 1e-3f);
}

// sizeDelta is added to the span between the anchors: it is the whole size where the anchors
// coincide and a margin where they stretch. In the row with margins of 10, 400 x 200 plus (-20,
// -20) gives 380 x 180 centred on (300, 150), hence the corners (110, 60) and (490, 240).
struct PlacementCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vector2 lowerLeft, upperRight;  // expected, in screen pixels, inside a 400 x 200 parent at (100, 50)
};

TEST(RectTransformTest, AnchorsAndPivotPlaceChildInParent) {
    const PlacementCase cases[] = {
        {"centre point, centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {280, 140}, {320, 160}},
        {"lower-left corner, corner pivot, offset", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {40, 20}, {110, 55}, {150, 75}},
        {"upper-right corner, pivot at its top right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {40, 20}, {450, 220}, {490, 240}},
        {"stretched with margins of 10", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {110, 60}, {490, 240}},
        {"stretched across the top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {100, 220}, {500, 250}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene s;
        SceneObject* parent = s.Box("parent", 100, 50, 400, 200);
        SceneObject* child = SceneObject::Create("child", &parent->transform());
        RectTransform& rt = RectTransform::Of(*child);
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.sizeDelta);
        rt.SetAnchoredPosition(c.anchoredPosition);
        ExpectCorners(rt, c.lowerLeft, c.upperRight);
    }
}

TEST(RectTransformTest, ChildFollowsParentMovesResizesAndScale) {
    UiScene s;
    SceneObject* parent = s.Box("parent", 100, 100, 200, 100);
    SceneObject* child = SceneObject::Create("child", &parent->transform());
    RectTransform& rt = RectTransform::Of(*child);
    rt.SetAnchors({1, 1}, {1, 1});
    rt.SetPivot({1, 1});
    rt.SetSizeDelta({20, 10});
    // The parent's upper-right corner is (100 + 200, 100 + 100) = (300, 200). Anchors and pivot
    // are both at (1, 1), so the child's own upper-right corner sits exactly there.
    ExpectCorners(rt, {280, 190}, {300, 200});

    RectTransform::Of(*parent).SetAnchoredPosition({0, 0});
    ExpectCorners(rt, {180, 90}, {200, 100});
    RectTransform::Of(*parent).SetSizeDelta({400, 300});  // the corner-anchored child stays in the corner
    ExpectCorners(rt, {380, 290}, {400, 300});
    // The child moved because its anchor point moved; a resize of the parent must not rewrite the
    // stored offset.
    EXPECT_EQ(rt.anchoredPosition(), Vector2(0, 0));

    // Scaling the parent about its lower-left pivot halves every distance from it.
    parent->transform().SetLocalScale({0.5f, 0.5f, 1});
    // The parent's corner goes from (400, 300) to (200, 150) and the child's 20 x 10 becomes 10 x
    // 5, so the scale reaches its size as well as its place.
    ExpectCorners(rt, {190, 145}, {200, 150});
}

TEST(RectTransformTest, LocalPositionWritesBecomeAnchoredPosition) {
    UiScene s;
    SceneObject* parent = s.Box("parent", 0, 0, 200, 100);
    SceneObject* child = SceneObject::Create("child", &parent->transform());
    RectTransform& rt = RectTransform::Of(*child);
    rt.SetSizeDelta({10, 10});
    // Centre anchors on a lower-left pivot parent: the anchor point is (100, 50) from the parent's pivot.
    EXPECT_EQ(child->transform().localPosition(), Vector3(100, 50, 0));
    child->transform().SetLocalPosition({130, 50, 0});  // what a local-position tween writes
    // Local x 130 less the anchor point's 100 leaves an offset of 30.
    EXPECT_NEAR(rt.anchoredPosition().x, 30, 1e-4f);
    ExpectCorners(rt, {125, 45}, {135, 55});
    // A later resize of the parent keeps the anchored offset, not the old local position.
    RectTransform::Of(*parent).SetSizeDelta({400, 100});
    // The anchor point is now at x = 200, and the kept offset of 30 puts the centre at 230.
    // Holding the old local position would have left it at 130.
    ExpectCorners(rt, {225, 45}, {235, 55});
}

TEST(RectTransformTest, PanelWidthChangesKeepHeight) {
    UiScene s;
    SceneObject* panel = s.Box("panel", 0, 0, 300, 80);
    RectTransform& rt = RectTransform::Of(*panel);
    rt.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 180);
    EXPECT_EQ(rt.size(), Vector2(180, 80));
    rt.SetAnchors({0, 0}, {0.5f, 0});  // stretched horizontally over half the 1000-pixel canvas
    rt.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 600);
    EXPECT_NEAR(rt.size().x, 600, 1e-3f);
    // The anchors already span 500 of the canvas's 1000 pixels, so a width of 600 is stored as the
    // remaining 100.
    EXPECT_NEAR(rt.sizeDelta().x, 100, 1e-3f);
}

struct ScalerCase {
    const char* name;
    int width, height;
    float match;
    float expectedScale;
};

TEST(CanvasScalerTest, ScaleFollowsScreenByMatchFactor) {
    // Reference 1920 x 1080.
    const ScalerCase cases[] = {
        {"same size", 1920, 1080, 0.0f, 1.0f},
        {"half size, width", 960, 540, 0.0f, 0.5f},
        {"wide phone, match width", 2340, 1080, 0.0f, 2340.0f / 1920.0f},
        {"wide phone, match height", 2340, 1080, 1.0f, 1.0f},
        {"tall screen, halfway in log space", 1920, 2160, 0.5f, 1.41421356f},
    };
    // A match of 0 follows the width ratio, 1 the height ratio, and values between blend their
    // logarithms. For 1920 x 2160 the ratios are 1 and 2, so halfway is the square root of 2,
    // about 1.414, where a plain average would give 1.5.
    for (const ScalerCase& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene s;
        // The reference resolution is not set here, so these rows also pin the scaler's default of
        // 1920 x 1080.
        auto* scaler = s.canvasObject->AddComponent<CanvasScaler>();
        scaler->SetMatchWidthOrHeight(c.match);
        Screen::width = c.width;
        Screen::height = c.height;
        // No frame is stepped after the screen changes, so the factor has to be up to date when it
        // is asked for.
        EXPECT_NEAR(s.canvas->scaleFactor(), c.expectedScale, 1e-4f);
        // The canvas always covers the screen exactly.
        auto corners = RectTransform::Of(*s.canvasObject).GetWorldCorners();
        EXPECT_NEAR(corners[0].x, 0, 1e-2f);
        EXPECT_NEAR(corners[2].x, c.width, 1e-2f);
        EXPECT_NEAR(corners[2].y, c.height, 1e-2f);
    }
}

// A minimum width caps the factor on tall screens only: the canvas never gets narrower than asked.
TEST(CanvasScalerTest, AMinimumWidthShrinksTheFactorOnlyWhereTheCanvasWouldBeNarrower) {
    struct Case {
        int width, height;
        float expected;
    };
    // Reference 1280 x 720, match 0.5, minimum 1100 units.
    for (const Case c : {Case{1280, 720, 1.0f}, Case{800, 600, 0.7216878f}, Case{720, 1280, 720.0f / 1100.0f}}) {
        // At 800 x 600 the ratios 0.625 and 0.8333 blend to 0.7217, which leaves a canvas about
        // 1108 units wide, so the minimum does not act. At 720 x 1280 the ratios 0.5625 and 1.7778
        // blend to 1, only 720 units wide, so the factor drops to 720 / 1100.
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        UiScene s;
        auto* scaler = s.canvasObject->AddComponent<CanvasScaler>();
        scaler->referenceResolution = {1280, 720};
        scaler->SetMatchWidthOrHeight(0.5f);
        scaler->minimumWidth = 1100;
        Screen::width = c.width;
        Screen::height = c.height;
        EXPECT_NEAR(s.canvas->scaleFactor(), c.expected, 1e-4f);
        EXPECT_GE(static_cast<float>(c.width) / s.canvas->scaleFactor(), 1100 - 1e-2f);
    }
}

TEST(CanvasScalerTest, ElementKeepsItsShareOfTheScreenWhenMatchingWidth) {
    UiScene s;
    s.canvasObject->AddComponent<CanvasScaler>();  // match width
    SceneObject* bar = SceneObject::Create("bar", &s.canvasObject->transform());
    RectTransform& rt = RectTransform::Of(*bar);
    rt.SetSizeDelta({960, 100});  // half the reference width
    for (int width : {1920, 1280}) {
        Screen::width = width;
        Screen::height = 720;
        auto c = rt.GetWorldCorners();
        // At 1280 the factor is 1280 / 1920, so 960 units cover 640 pixels, again half the screen.
        EXPECT_NEAR(c[2].x - c[0].x, width / 2.0f, 1e-2f) << width;
        EXPECT_NEAR((c[0].x + c[2].x) / 2, width / 2.0f, 1e-2f) << width;
    }
    auto* scaler = s.canvasObject->GetComponent<CanvasScaler>();
    // A match factor above the range 0 to 1 is clamped, not stored as given.
    scaler->SetMatchWidthOrHeight(7);
    EXPECT_EQ(scaler->matchWidthOrHeight(), 1.0f);
}

}  // namespace

namespace {

// The frame's layout pass skips hidden elements; one shown again after the screen changed size reads
// its new place at once, before any frame, as code that tweens from its local position expects.
TEST(RectTransformTest, AnElementShownAfterAResizeReadsItsNewPlaceAtOnce) {
    UiScene s;
    SceneObject* corner = SceneObject::Create("corner", &s.canvasObject->transform());
    RectTransform& rt = RectTransform::Of(*corner);
    rt.SetAnchors({1, 1}, {1, 1});
    rt.SetPivot({1, 1});
    rt.SetSizeDelta({20, 20});
    s.h.Step();
    // Measured from the middle of the canvas, the upper-right corner of 1000 x 500 is at (500,
    // 250).
    EXPECT_EQ(corner->transform().localPosition(), Vector3(500, 250, 0));

    corner->SetActive(false);
    Screen::width = 800;
    s.h.Step();
    corner->SetActive(true);
    // Read before the next Step(), so the value cannot come from that frame's layout pass. Half of
    // the new width of 800 is 400.
    EXPECT_EQ(corner->transform().localPosition(), Vector3(400, 250, 0));
    // The regular layout pass must then agree with the early reading, or the element would jump
    // one frame after being shown.
    s.h.Step();
    EXPECT_EQ(corner->transform().localPosition(), Vector3(400, 250, 0));
}

}  // namespace
