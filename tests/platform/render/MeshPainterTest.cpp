// The painter makes interface pictures of blocks from their own meshes; these pin down that it draws
// what a camera would see: the nearest surface wins, the sun lights the top, see-through parts lie
// over what is behind them, sprites show their picture, and nothing is drawn where nothing stands.
#include <gtest/gtest.h>

#include <cmath>

#include "backends/headless/Harness.hpp"
#include "platform/SceneObject.hpp"
#include "platform/render/MeshFactory.hpp"
#include "platform/render/MeshPainter.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"

using namespace pobbin;

namespace {

constexpr int SIZE = 64;

MeshPainter::Part Cube(Color colour, Vector3 at, bool unlit = false, bool transparent = false) {
    MeshPainter::Part p;
    p.mesh = MeshFactory::Cube();
    p.material = Material(colour);
    p.material.unlit = unlit;
    p.material.transparent = transparent;
    p.world = Matrix4::TRS(at, Quaternion::Identity(), {1, 1, 1});
    return p;
}

// Straight on from the front, a cube 1 wide filling about a third of the picture.
MeshPainter::View Front() {
    MeshPainter::View v;
    v.eye = {0, 0, -6};
    v.aim = {0, 0, 0};
    v.fieldOfView = 30;
    return v;
}

Color At(const Bitmap& b, int x, int y) { return b.PixelColor(x, y); }

bool Near(Color a, Color b, float tolerance = 0.02f) {
    return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance && std::fabs(a.b - b.b) < tolerance &&
           std::fabs(a.a - b.a) < tolerance;
}

TEST(MeshPainterTest, PaintsTheNearestSurfaceWhateverTheOrderAndLeavesTheRestClear) {
    const Color red{1, 0, 0}, blue{0, 0, 1};
    // The red cube stands in front of the blue one; listed either way round, red shows in the middle.
    for (bool redFirst : {true, false}) {
        std::vector<MeshPainter::Part> parts{Cube(blue, {0, 0, 2}, true), Cube(red, {0, 0, 0}, true)};
        if (redFirst) std::swap(parts[0], parts[1]);
        const Bitmap b = MeshPainter::Paint(parts, Front(), SIZE, SIZE);
        ASSERT_EQ(b.width, SIZE);
        ASSERT_EQ(b.height, SIZE);
        EXPECT_TRUE(Near(At(b, SIZE / 2, SIZE / 2), red)) << "red listed first: " << redFirst;
        EXPECT_EQ(At(b, 0, 0).a, 0.0f) << "a corner with nothing in it stays clear";
    }
}

TEST(MeshPainterTest, LightsFacesAsTheWindowDoesTopBrighterThanSidesAndUnlitAsGiven) {
    const Color grey{0.6f, 0.6f, 0.6f};
    MeshPainter::View above = Front();
    above.eye = {0, 5, -5};
    const Bitmap lit = MeshPainter::Paint({Cube(grey, {0, 0, 0})}, above, SIZE, SIZE);
    // Seen from above and in front: the top face in the upper half, the front face below it.
    const Color top = At(lit, SIZE / 2, SIZE / 2 - 4), front = At(lit, SIZE / 2, SIZE / 2 + 6);
    EXPECT_EQ(top.a, 1.0f);
    EXPECT_EQ(front.a, 1.0f);
    EXPECT_GT(top.r, front.r + 0.05f) << "the sun from above lights the top more than the front";
    EXPECT_FALSE(Near(top, grey)) << "a lit face is not the flat colour";
    const Bitmap unlit = MeshPainter::Paint({Cube(grey, {0, 0, 0}, true)}, above, SIZE, SIZE);
    EXPECT_TRUE(Near(At(unlit, SIZE / 2, SIZE / 2 - 4), grey));
    EXPECT_TRUE(Near(At(unlit, SIZE / 2, SIZE / 2 + 6), grey));
}

TEST(MeshPainterTest, SeeThroughPartsAndSpritesLieOverWhatIsBehind) {
    const Color red{1, 0, 0}, white{1, 1, 1, 0.5f};
    const Bitmap b = MeshPainter::Paint({Cube(white, {0, 0, -1}, true, true), Cube(red, {0, 0, 1}, true)}, Front(), SIZE, SIZE);
    const Color mid = At(b, SIZE / 2, SIZE / 2);
    EXPECT_NEAR(mid.r, 1.0f, 0.02f);
    EXPECT_NEAR(mid.g, 0.5f, 0.03f) << "half white over red";

    // A sprite lying in front of the cube shows its picture in its tint.
    MeshPainter::Part sprite;
    sprite.sprite = "circle";
    sprite.tint = Color{0, 1, 0};
    sprite.size = {1, 1};
    sprite.world = Matrix4::TRS({0, 0, -1}, Quaternion::Identity(), {1, 1, 1});
    Harness h;  // the built-in sprite pictures are drawn on first use
    const Bitmap s = MeshPainter::Paint({Cube(red, {0, 0, 1}, true), sprite}, Front(), SIZE, SIZE);
    EXPECT_TRUE(Near(At(s, SIZE / 2, SIZE / 2), Color{0, 1, 0})) << "the circle's middle, in its tint";
}

TEST(MeshPainterTest, GathersTheRenderersUnderAModelInItsOwnSpaceSwitchedOffOrNot) {
    Harness h;
    SceneObject* holder = SceneObject::Create("Holder");
    holder->transform().SetPosition({100, 0, 0});
    SceneObject* model = SceneObject::Create("Model", &holder->transform());
    model->SetActive(false);
    SceneObject* block = SceneObject::Create("Block", &model->transform());
    block->transform().SetLocalPosition({0, 1, 0});
    block->AddComponent<MeshRenderer>(MeshFactory::Cube(), Material("Push", Color{1, 0.8f, 0.2f}));
    SceneObject* icon = SceneObject::Create("Icon", &block->transform());
    icon->AddComponent<SpriteRenderer>("star", Color{1, 1, 1});
    SceneObject* hidden = SceneObject::Create("Hidden", &model->transform());
    hidden->AddComponent<MeshRenderer>(MeshFactory::Cube(), Material("Gone", Color{0, 0, 0}));
    hidden->SetActive(false);

    const std::vector<MeshPainter::Part> parts = MeshPainter::Gather(*model);
    ASSERT_EQ(parts.size(), 2u) << "the block and its icon, not the part switched off";
    EXPECT_EQ(parts[0].mesh, MeshFactory::Cube());
    EXPECT_EQ(parts[0].material.name, "Push");
    EXPECT_EQ(parts[1].sprite, "star");
    const Vector3 at = parts[0].world.MultiplyPoint({0, 0, 0});
    EXPECT_TRUE(Vector3::Approximately(at, {0, 1, 0})) << "placed in the model's space, not the world's: " << at.x;
}

}  // namespace
