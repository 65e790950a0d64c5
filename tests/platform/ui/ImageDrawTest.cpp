/*
 * Checks what images contribute to the draw list: the triangles of partly filled images, sprite
 * and colour data, opacity inherited from groups, and the order of canvases. Fill shapes are
 * tested straight on the triangle builder, with two helpers that measure area and test points in
 * uv space. The other tests build a small scene, collect the draw list and read its commands by
 * index, which works because siblings are drawn in creation order and parents before children. The
 * list is a snapshot, so it is collected again after each change to the scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Sprite.hpp"
#include "platform/ui/UiDrawList.hpp"
#include "platform/Log.hpp"
#include "platform/Object.hpp"
#include "tests/platform/ui/UiTestScene.hpp"

using namespace pobbin;
using pobbin::testing::UiScene;

namespace {

// Area covered by triangles in uv units (the share of the image that is drawn), and their uv bounds.
float CoveredShare(const std::vector<UiVertex>& tris) {
    float area = 0;
    // Written as i + 2 < size because size() - 2 would wrap around to a huge number for an empty
    // list.
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        Vector2 a = tris[i].uv, b = tris[i + 1].uv, c = tris[i + 2].uv;
        // Half the absolute cross product of two edges, so winding does not matter. A full image
        // of two triangles gives 0.5 + 0.5 = 1. Overlapping triangles would be counted twice,
        // which makes the area check catch them.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// Area alone cannot tell a left fill from a right one, so each case also names a point on either
// side of the fill. In uv, v grows upwards: (0.5, 0.9) is near the top.
struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Vector2 mustCover;   // a uv point that is drawn
    Vector2 mustSkip;    // a uv point that is not
};

bool Covers(const std::vector<UiVertex>& tris, Vector2 p) {
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        Vector2 a = tris[i].uv, b = tris[i + 1].uv, c = tris[i + 2].uv;
        float d1 = (p.x - b.x) * (a.y - b.y) - (a.x - b.x) * (p.y - b.y);
        float d2 = (p.x - c.x) * (b.y - c.y) - (b.x - c.x) * (p.y - c.y);
        float d3 = (p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y);
        // The point is outside when it lies on different sides of different edges. A zero counts
        // for neither side, so points on an edge are covered, and both windings work.
        bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

TEST(ImageDrawTest, FilledImagesCoverTheirFillAmountFromTheOrigin) {
    // For the seven eighths case, a clockwise sweep from the bottom goes left, up and right and
    // stops at the lower-right corner. The wedge left over lies between that corner and the bottom
    // centre, which is where (0.55, 0.05) falls.
    const FillCase cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, FILL_ORIGIN_LEFT, true, 0.25f, {0.1f, 0.5f}, {0.9f, 0.5f}},
        {"horizontal from the right", FillMethod::Horizontal, FILL_ORIGIN_RIGHT, true, 0.25f, {0.9f, 0.5f}, {0.1f, 0.5f}},
        {"vertical from the top", FillMethod::Vertical, FILL_ORIGIN_TOP, true, 0.6f, {0.5f, 0.9f}, {0.5f, 0.1f}},
        {"radial from the top, clockwise, a quarter", FillMethod::Radial360, 2, true, 0.25f, {0.8f, 0.8f}, {0.2f, 0.8f}},
        {"radial from the top, counter-clockwise", FillMethod::Radial360, 2, false, 0.25f, {0.2f, 0.8f}, {0.8f, 0.8f}},
        {"radial from the bottom, seven eighths", FillMethod::Radial360, 0, true, 0.875f, {0.9f, 0.9f}, {0.55f, 0.05f}},
        {"radial from the left, three eighths", FillMethod::Radial360, 3, true, 0.375f, {0.1f, 0.9f}, {0.5f, 0.1f}},
    };
    // Radial fills sweep by angle, so their covered area equals the amount at eighths of a turn.
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        float identity[6] = {1, 0, 0, 1, 0, 0};
        auto tris = BuildImageTriangles(Rect(0, 0, 10, 10), identity, true, c.method, c.amount, c.origin, c.clockwise);
        // On the unit square an eighth of a turn is a triangle with legs of 0.5, so its area is
        // 0.5 * 0.5 / 2 = 0.125, exactly an eighth. At other angles share and amount would differ.
        EXPECT_NEAR(CoveredShare(tris), c.amount, 1e-4f);
        EXPECT_TRUE(Covers(tris, c.mustCover));
        EXPECT_FALSE(Covers(tris, c.mustSkip));
    }
    float identity[6] = {1, 0, 0, 1, 0, 0};
    // An amount of 0 yields no triangles at all, not degenerate ones.
    EXPECT_TRUE(BuildImageTriangles(Rect(0, 0, 10, 10), identity, true, FillMethod::Radial360, 0, 0, true).empty());
    // With the filled flag off, the amount of 0.1 is ignored and the whole image is drawn.
    EXPECT_NEAR(CoveredShare(BuildImageTriangles(Rect(0, 0, 10, 10), identity, false, FillMethod::Horizontal, 0.1f, 0, true)),
                1, 1e-5f);
}

TEST(ImageDrawTest, DrawListCarriesSpritesFillsAndOrder) {
    UiScene s;
    // Registers a factory under a name. The registration outlives the scene, which is why the test
    // clears registrations at its end.
    Sprite::Register("Medal", [] { return Sprite::Solid("Medal", 2, 2, Color(1, 0.5f, 0, 1)); });
    SceneObject* back = s.Box("back", 0, 0, 1000, 500);
    SceneObject* bar = s.Box("bar", 100, 100, 200, 20);
    Image* barImage = bar->GetComponent<Image>();
    barImage->SetSprite("Medal");
    barImage->type = ImageType::Filled;
    barImage->SetFillAmount(0.5f);
    barImage->color = Color(1, 1, 1, 0.8f);
    back->GetComponent<Image>()->color = Color(0, 0, 0, 1);

    UiDrawList list = CollectUiDrawList();
    // ASSERT stops the test here; with EXPECT the indexing below would run past the end of a short
    // list.
    ASSERT_EQ(list.canvases.size(), 1u);
    ASSERT_EQ(list.commandCount(), 2u);
    const auto& first = std::get<UiQuad>(list.canvases[0].commands[0]);
    const auto& second = std::get<UiQuad>(list.canvases[0].commands[1]);
    EXPECT_EQ(first.color, Color(0, 0, 0, 1));  // earlier siblings are drawn first (below)
    EXPECT_EQ(second.spriteName, "Medal");
    ASSERT_TRUE(second.sprite);
    // 2 * 2 pixels with 4 bytes each.
    EXPECT_EQ(second.sprite->pixels().size(), 16u);
    EXPECT_EQ(second.corners[0], Vector2(100, 100));
    // The corners describe the full bar even at half fill; the cut shows only in the triangles.
    EXPECT_EQ(second.corners[2], Vector2(300, 120));
    float maxX = 0;
    for (const UiVertex& v : second.triangles) maxX = std::max(maxX, v.position.x);
    EXPECT_FLOAT_EQ(maxX, 200);  // half of the bar's width from its left edge

    // Unknown sprite names leave a flat image and a log line, not a crash.
    barImage->SetSprite("NoSuchSprite");
    EXPECT_FALSE(barImage->sprite);
    EXPECT_TRUE(Log::Contains("NoSuchSprite"));
    Resources::ClearRegistrations();
}

TEST(ImageDrawTest, CanvasGroupOpacityMultipliesThroughNesting) {
    UiScene s;
    SceneObject* outer = s.Box("outer", 0, 0, 500, 500);
    SceneObject* inner = s.Box("inner", 0, 0, 100, 100, outer);
    SceneObject* leaf = s.Box("leaf", 0, 0, 10, 10, inner);
    outer->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    leaf->GetComponent<Image>()->color = Color(1, 1, 1, 0.8f);
    UiDrawList list = CollectUiDrawList();
    ASSERT_EQ(list.commandCount(), 3u);
    // Each image's own alpha is multiplied by the groups above it and on it: 1 * 0.5 here, 0.5 *
    // 0.5 = 0.25 for inner, and 0.8 * 0.25 = 0.2 for leaf.
    EXPECT_FLOAT_EQ(std::get<UiQuad>(list.canvases[0].commands[0]).color.a, 0.5f);
    EXPECT_FLOAT_EQ(std::get<UiQuad>(list.canvases[0].commands[1]).color.a, 0.25f);
    EXPECT_FLOAT_EQ(std::get<UiQuad>(list.canvases[0].commands[2]).color.a, 0.2f);

    inner->GetComponent<CanvasGroup>()->ignoreParentGroups = true;
    list = CollectUiDrawList();
    // Inner now starts afresh, so outer's 0.5 drops out: 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(std::get<UiQuad>(list.canvases[0].commands[2]).color.a, 0.4f);

    // A group faded out hides its whole subtree; an inactive object is not drawn at all.
    outer->GetComponent<CanvasGroup>()->SetAlpha(0);
    // Has to be reset first, or inner and leaf would stay visible beneath the faded outer group.
    inner->GetComponent<CanvasGroup>()->ignoreParentGroups = false;
    EXPECT_EQ(CollectUiDrawList().commandCount(), 0u);
    outer->GetComponent<CanvasGroup>()->SetAlpha(1);
    inner->SetActive(false);
    // Leaf disappears along with its inactive parent, leaving outer's own image.
    EXPECT_EQ(CollectUiDrawList().commandCount(), 1u);
}

TEST(ImageDrawTest, CanvasesDrawBySortingOrderWithCameraCanvasesUnderOverlays) {
    UiScene s;
    s.Box("base", 0, 0, 10, 10);
    SceneObject* cam = SceneObject::Create("Camera");
    SceneObject* flashObject = SceneObject::Create("Flash");
    auto* flash = flashObject->AddComponent<Canvas>();
    flash->renderMode = RenderMode::ScreenSpaceCamera;
    flash->worldCamera = cam;
    // The highest order of the four, yet this canvas must come first: being tied to a camera
    // outranks the sorting order.
    flash->sortingOrder = 50;
    s.Box("flashImage", 0, 0, 10, 10, flashObject);
    SceneObject* topObject = SceneObject::Create("Top");
    topObject->AddComponent<Canvas>()->sortingOrder = 10;
    SceneObject* under = SceneObject::Create("Under");
    under->AddComponent<Canvas>()->sortingOrder = -1;

    UiDrawList list = CollectUiDrawList();
    // Top and Under hold no images and are still listed, so canvases can have an empty command
    // list.
    ASSERT_EQ(list.canvases.size(), 4u);
    EXPECT_TRUE(list.canvases[0].followsCamera);
    EXPECT_EQ(list.canvases[0].camera, cam);
    EXPECT_EQ(list.canvases[1].sortingOrder, -1);
    EXPECT_EQ(list.canvases[2].sortingOrder, 0);
    EXPECT_EQ(list.canvases[3].sortingOrder, 10);

    // Without a live camera, the camera canvas falls back to an overlay.
    Object::Destroy(cam);
    // The step lets the destruction complete. The canvas's worldCamera is never reset here, so
    // collecting the list has to notice by itself that the camera is gone.
    s.h.Step();
    list = CollectUiDrawList();
    EXPECT_FALSE(list.canvases.back().followsCamera);
    EXPECT_EQ(list.canvases.back().sortingOrder, 50);
}

}  // namespace
