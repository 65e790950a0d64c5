#include <gtest/gtest.h>

#include "backends/sdl/SceneChanges.hpp"

using namespace pobbin;

namespace {

constexpr int W = 200, H = 100;

// An orthographic-like view: world x and y from -1 to 1 fill the drawable.
SceneChanges::View Flat(float shift = 0) {
    const Matrix4 identity;
    SceneChanges::View v(std::begin(identity.m), std::end(identity.m));
    v[12] = shift;
    v.push_back(0.5f);  // a light colour, say
    return v;
}

// A unit box at (x, y), small enough to land on a few pixels.
SceneChanges::Item Cube(float x, float y, std::uint64_t mesh = 1) {
    SceneChanges::Item item;
    item.mesh = mesh;
    Matrix4 model = Matrix4::Identity();
    std::copy(std::begin(model.m), std::end(model.m), std::begin(item.instance.model));
    item.instance.model[12] = x;
    item.instance.model[13] = y;
    item.boundsMin = {-0.05f, -0.05f, 0};
    item.boundsMax = {0.05f, 0.05f, 0};
    return item;
}

ScreenBounds Frame(SceneChanges& changes, const SceneChanges::View& view, std::initializer_list<SceneChanges::Item> items) {
    ScreenBounds touched(W, H);
    changes.Begin(view);
    for (const auto& item : items) changes.Add(item);
    changes.End(touched);
    return touched;
}

TEST(SceneChangesTest, OnlyWhatMovedCameOrWentIsRedrawn) {
    SceneChanges changes;
    EXPECT_FALSE(Frame(changes, Flat(), {Cube(-0.5f, 0), Cube(0.5f, 0)}).empty()) << "the first frame draws all";
    EXPECT_TRUE(Frame(changes, Flat(), {Cube(-0.5f, 0), Cube(0.5f, 0)}).empty()) << "a still world draws nothing";

    // The right cube moves up: its old and new places, not the left cube's.
    ScreenBounds moved = Frame(changes, Flat(), {Cube(-0.5f, 0), Cube(0.5f, 0.5f)});
    ASSERT_FALSE(moved.empty());
    EXPECT_GT(moved.x(), W / 2) << "the still cube on the left is left alone";
    EXPECT_LE(moved.y(), H / 2) << "where it was";
    EXPECT_GE(moved.y() + moved.height(), H * 3 / 4) << "where it is";

    // A cube that goes away is redrawn where it was.
    ScreenBounds gone = Frame(changes, Flat(), {Cube(-0.5f, 0)});
    ASSERT_FALSE(gone.empty());
    EXPECT_GT(gone.x() + gone.width(), W * 3 / 4);

    // Another mesh in the same place is a change too.
    Frame(changes, Flat(), {Cube(-0.5f, 0, 1)});
    EXPECT_FALSE(Frame(changes, Flat(), {Cube(-0.5f, 0, 2)}).empty());
}

TEST(SceneChangesTest, ANewViewRedrawsEverythingThenAndNow) {
    SceneChanges changes;
    Frame(changes, Flat(), {Cube(-0.5f, 0), Cube(0.5f, 0)});
    Frame(changes, Flat(), {Cube(-0.5f, 0), Cube(0.5f, 0)});
    ScreenBounds panned = Frame(changes, Flat(0.2f), {Cube(-0.5f, 0), Cube(0.5f, 0)});
    ASSERT_FALSE(panned.empty());
    EXPECT_LT(panned.x(), W / 4);
    EXPECT_GT(panned.x() + panned.width(), W * 3 / 4);
    SceneChanges::View brighter = Flat(0.2f);
    brighter.back() = 0.9f;
    EXPECT_FALSE(Frame(changes, brighter, {Cube(-0.5f, 0), Cube(0.5f, 0)}).empty()) << "new light, new pixels";
}

TEST(SceneChangesTest, ABatchIsRedrawnOnlyWhenItsTrianglesChange) {
    SceneChanges changes;
    std::vector<TexturedVertex> last;
    const std::vector<TexturedVertex> shadow = {{0.1f, 0.1f, 0, 0, 0, 1, 1, 1, 1}, {0.2f, 0.1f, 0, 1, 0, 1, 1, 1, 1},
                                                {0.1f, 0.2f, 0, 0, 1, 1, 1, 1, 1}};
    for (int frame = 0; frame < 3; ++frame) {
        ScreenBounds touched = Frame(changes, Flat(), {});
        changes.AddBatch(shadow, last, touched);
        EXPECT_EQ(touched.empty(), frame > 0) << "frame " << frame;
    }
    std::vector<TexturedVertex> faded = shadow;
    faded[0].a = 0.5f;
    ScreenBounds touched = Frame(changes, Flat(), {});
    changes.AddBatch(faded, last, touched);
    EXPECT_FALSE(touched.empty());
}

}  // namespace
