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

// The bounding box of a region, for the checks that only care where it reaches.
struct Span {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty = true;
};
Span Reach(const ScreenRegion& region) {
    Span s;
    int right = 0, top = 0;
    for (const PixelRect& r : region.rects()) {
        if (s.empty) s = {r.x, r.y, 0, 0, false};
        s.x = std::min(s.x, r.x);
        s.y = std::min(s.y, r.y);
        right = std::max(right, r.right());
        top = std::max(top, r.top());
    }
    s.width = right - s.x;
    s.height = top - s.y;
    return s;
}

ScreenRegion Frame(SceneChanges& changes, const SceneChanges::View& view, std::initializer_list<SceneChanges::Item> items) {
    ScreenRegion touched(W, H);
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
    Span moved = Reach(Frame(changes, Flat(), {Cube(-0.5f, 0), Cube(0.5f, 0.5f)}));
    ASSERT_FALSE(moved.empty);
    EXPECT_GT(moved.x, W / 2) << "the still cube on the left is left alone";
    EXPECT_LE(moved.y, H / 2) << "where it was";
    EXPECT_GE(moved.y + moved.height, H * 3 / 4) << "where it is";

    // A cube that goes away is redrawn where it was.
    Span gone = Reach(Frame(changes, Flat(), {Cube(-0.5f, 0)}));
    ASSERT_FALSE(gone.empty);
    EXPECT_GT(gone.x + gone.width, W * 3 / 4);

    // Another mesh in the same place is a change too.
    Frame(changes, Flat(), {Cube(-0.5f, 0, 1)});
    EXPECT_FALSE(Frame(changes, Flat(), {Cube(-0.5f, 0, 2)}).empty());
}

TEST(SceneChangesTest, ANewViewRedrawsEverythingThenAndNow) {
    SceneChanges changes;
    Frame(changes, Flat(), {Cube(-0.5f, 0), Cube(0.5f, 0)});
    Frame(changes, Flat(), {Cube(-0.5f, 0), Cube(0.5f, 0)});
    Span panned = Reach(Frame(changes, Flat(0.2f), {Cube(-0.5f, 0), Cube(0.5f, 0)}));
    ASSERT_FALSE(panned.empty);
    EXPECT_LT(panned.x, W / 4);
    EXPECT_GT(panned.x + panned.width, W * 3 / 4);
    SceneChanges::View brighter = Flat(0.2f);
    brighter.back() = 0.9f;
    EXPECT_FALSE(Frame(changes, brighter, {Cube(-0.5f, 0), Cube(0.5f, 0)}).empty()) << "new light, new pixels";
}

// A small triangle with its corner at world (x, y), in the flat view.
void Tri(std::vector<TexturedVertex>& list, float x, float y, float alpha = 1) {
    list.push_back({x, y, 0, 0, 0, 1, 1, 1, alpha});
    list.push_back({x + 0.05f, y, 0, 1, 0, 1, 1, 1, alpha});
    list.push_back({x, y + 0.05f, 0, 0, 1, 1, 1, 1, alpha});
}

ScreenRegion BatchFrame(SceneChanges& changes, const std::vector<TexturedVertex>& batch, const std::vector<GLuint>& textures,
                        SceneChanges::Triangles& last) {
    ScreenRegion touched = Frame(changes, Flat(), {});
    changes.AddBatch(batch, textures, last, touched);
    return touched;
}

TEST(SceneChangesTest, ABatchIsRedrawnOnlyWhereItsTrianglesChange) {
    SceneChanges changes;
    SceneChanges::Triangles last;
    std::vector<TexturedVertex> row;  // four shadows from left to right
    for (float x : {-0.8f, -0.3f, 0.2f, 0.7f}) Tri(row, x, 0);
    const std::vector<GLuint> plain(4, 1);
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(BatchFrame(changes, row, plain, last).empty(), frame > 0) << "frame " << frame;

    std::vector<TexturedVertex> faded = row;
    for (int k = 0; k < 3; ++k) faded[3 + k].a = 0.5f;  // the second one fades
    Span fade = Reach(BatchFrame(changes, faded, plain, last));
    ASSERT_FALSE(fade.empty);
    EXPECT_GT(fade.x, W / 10) << "the first shadow is left alone";
    EXPECT_LT(fade.x + fade.width, W / 2) << "so are the third and fourth";

    BatchFrame(changes, row, plain, last);
    ASSERT_TRUE(BatchFrame(changes, row, plain, last).empty());
    std::vector<GLuint> swapped = plain;
    swapped[3] = 2;  // the last one takes another picture in the same place
    Span swap = Reach(BatchFrame(changes, row, swapped, last));
    ASSERT_FALSE(swap.empty);
    EXPECT_GT(swap.x, W * 3 / 4);

    // One more shadow between the second and the third: the two on either side stay.
    BatchFrame(changes, row, plain, last);
    std::vector<TexturedVertex> grown(row.begin(), row.begin() + 6);
    Tri(grown, -0.05f, 0.5f);
    grown.insert(grown.end(), row.begin() + 6, row.end());
    Span grew = Reach(BatchFrame(changes, grown, std::vector<GLuint>(5, 1), last));
    ASSERT_FALSE(grew.empty);
    EXPECT_GT(grew.x, W * 4 / 10);
    EXPECT_LT(grew.x + grew.width, W * 6 / 10);

    // The first and the last change at once: two redraws, not the row between them.
    BatchFrame(changes, row, plain, last);
    std::vector<TexturedVertex> ends = row;
    for (int k = 0; k < 3; ++k) ends[k].a = ends[9 + k].a = 0.5f;
    ScreenRegion both = BatchFrame(changes, ends, plain, last);
    EXPECT_EQ(both.rects().size(), 2u);
    EXPECT_LT(both.pixels(), W * H / 20);
}

TEST(SceneChangesTest, TheInterfaceIsRedrawnWhereItChangedInDrawablePixels) {
    SceneChanges::Triangles last;
    // A quad as the screen pass has it: pixels from the top-left.
    auto quad = [](float x, float y) {
        return std::vector<TexturedVertex>{{x, y, 0, 0, 0, 1, 1, 1, 1}, {x + 10, y, 0, 1, 0, 1, 1, 1, 1}, {x, y + 10, 0, 0, 1, 1, 1, 1, 1}};
    };
    ScreenRegion first(W, H);
    SceneChanges::AddScreenBatch(quad(20, 10), {1}, last, first);
    ASSERT_EQ(first.rects().size(), 1u);
    EXPECT_EQ(first.rects()[0].y, H - 21) << "y turned upwards";
    ScreenRegion still(W, H);
    SceneChanges::AddScreenBatch(quad(20, 10), {1}, last, still);
    EXPECT_TRUE(still.empty());
}

}  // namespace
