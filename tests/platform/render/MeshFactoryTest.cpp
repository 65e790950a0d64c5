/*
 * Checks the geometry of the built-in meshes without drawing them. A table pairs each factory
 * function with its expected bounds, and one loop tests indices, winding, normals and size for all
 * of them. The other tests cover which meshes are shared and which are built anew, how appending
 * changes a mesh, and what the hero figure looks like.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/render/MeshFactory.hpp"

using namespace pobbin;

namespace {

// The function is stored rather than a mesh, so the mesh is made inside the loop, where a failure
// can be reported under its name.
struct MeshCase {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> make;
    Vector3 min, max;
};

// Every triangle's winding must agree with its normals: the window culls back faces by winding.
TEST(MeshFactoryTest, MeshesAreWellFormedWoundOutwardAndSized) {
    const MeshCase cases[] = {
        {"cube", MeshFactory::Cube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"bevelled cube", MeshFactory::BevelledCube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"plane", MeshFactory::Plane, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
        {"quad", MeshFactory::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
        {"disc", MeshFactory::Disc, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
        {"sphere", MeshFactory::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"cylinder", MeshFactory::Cylinder, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"gem", MeshFactory::Gem, {-0.42f, -0.5f, -0.364f}, {0.42f, 0.5f, 0.364f}},
        {"coin", MeshFactory::Coin, {-0.5f, -0.5f, -0.08f}, {0.5f, 0.5f, 0.08f}},
    };
    for (const MeshCase& c : cases) {
        auto mesh = c.make();
        ASSERT_TRUE(mesh) << c.name;
        ASSERT_FALSE(mesh->indices.empty()) << c.name;
        ASSERT_EQ(mesh->indices.size() % 3, 0u) << c.name;
        int wrong = 0;
        for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
            // Checked before the vertices are read below; an index out of range ends the test
            // here.
            for (int k = 0; k < 3; ++k) ASSERT_LT(mesh->indices[t + k], mesh->vertices.size()) << c.name;
            const auto& a = mesh->vertices[mesh->indices[t]];
            const auto& b = mesh->vertices[mesh->indices[t + 1]];
            const auto& d = mesh->vertices[mesh->indices[t + 2]];
            // The cross product of two edges points to the side from which the triangle is seen as
            // front. Edges (1,0,0) and (0,1,0) give (0,0,1), which agrees with normals along +z.
            Vector3 face = Vector3::Cross(b.position - a.position, d.position - a.position);
            // Triangles with almost no area are skipped because their direction means nothing. The
            // three normals are summed since they may differ on curved surfaces.
            if (face.SqrMagnitude() > 1e-12f && Vector3::Dot(face, a.normal + b.normal + d.normal) <= 0) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << c.name;
        for (const auto& v : mesh->vertices) EXPECT_NEAR(v.normal.Magnitude(), 1.0f, 1e-3f) << c.name;
        EXPECT_TRUE(Vector3::Approximately(mesh->boundsMin(), c.min, 0.02f)) << c.name;
        EXPECT_TRUE(Vector3::Approximately(mesh->boundsMax(), c.max, 0.02f)) << c.name;
    }
}

TEST(MeshFactoryTest, SharedMeshesAreOneObjectAndBuiltOnesAreFresh) {
    // Both calls must return the same object, whereas BuildRoundedBox makes a new mesh with its
    // own id even for equal arguments.
    EXPECT_EQ(MeshFactory::BevelledCube().get(), MeshFactory::BevelledCube().get());
    auto a = MeshFactory::BuildRoundedBox(0.1f, 3), b = MeshFactory::BuildRoundedBox(0.1f, 3);
    EXPECT_NE(a->id(), b->id());
    auto before = a->version();
    a->Append(*b, {1, 0, 0}, {1, 1, 1}, Color::White(), 1);
    // The version has to change with the content, so that a holder of the mesh can notice the
    // append.
    EXPECT_NE(a->version(), before);
    // Both meshes start with equal vertex counts, and b stays as it was, so a ends with twice as
    // many.
    EXPECT_EQ(a->vertices.size(), 2 * b->vertices.size());
}

TEST(MeshFactoryTest, HeroStandsOnItsFeetAndKeepsItsEyesUntinted) {
    auto hero = MeshFactory::Hero();
    EXPECT_NEAR(hero->boundsMin().y, 0.0f, 0.02f);
    EXPECT_GT(hero->boundsMax().y, 0.9f);
    int untinted = 0, frontmost = 0;
    float maxZ = hero->boundsMax().z;
    for (const auto& v : hero->vertices) {
        if (v.tint == 0) ++untinted;
        // Counts untinted vertices within 0.05 of the largest z; untinted ones elsewhere count
        // only in the total.
        if (v.position.z > maxZ - 0.05f && v.tint == 0) ++frontmost;
    }
    EXPECT_GT(untinted, 0);
    EXPECT_GT(frontmost, 0) << "the eyes are the front of the hero (+z)";
}

}  // namespace
