/*
 * Computes vertices and triangle indices for simple solids, flat shapes and a few composite
 * models. A builder adds vertices before the triangles that refer to them by index, and
 * OrientOutward then settles the winding from the normals. The hero instead inherits its winding
 * from finished spheres joined by Mesh::Append, and the gem settles it facet by facet. The getters
 * at the end build on first use and keep the mesh for the rest of the run.
 */
#include "platform/render/MeshFactory.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace pobbin {

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// Colour and tint keep MeshVertex's defaults, white and 1. The returned index stays valid as the
// list grows.
std::uint32_t AddVertex(Mesh& m, const Vector3& p, const Vector3& n, float u, float v) {
    MeshVertex vx;
    vx.position = p;
    vx.normal = n;
    vx.u = u;
    vx.v = v;
    m.vertices.push_back(vx);
    return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

void AddTriangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    m.indices.insert(m.indices.end(), {a, b, c});
}

// Grid coordinates along one axis of a rounded box face: dense in the bevels, one span across the flat.
std::vector<float> BevelCoordinates(float bevel, int segments) {
    // The tangent makes the normals turn by equal angles across the bevel, and i = segments lands
    // on the face's edge because tan(45 degrees) is 1. With bevel 0.1 and 2 segments the positive
    // half is 0.4, 0.441, 0.5. With no segments just the two ends of the flat remain.
    const float inner = 0.5f - bevel;
    std::vector<float> out;
    for (int i = segments; i >= 1; --i) out.push_back(-inner - bevel * std::tan(PI / 4 * static_cast<float>(i) / static_cast<float>(segments)));
    out.push_back(-inner);
    out.push_back(inner);
    for (int i = 1; i <= segments; ++i) out.push_back(inner + bevel * std::tan(PI / 4 * static_cast<float>(i) / static_cast<float>(segments)));
    return out;
}

}  // namespace

// Compares the triangle's geometric normal with the sum of its corner normals and swaps two
// corners when they point apart, so the normals must be set before this runs. A triangle without
// area gives 0 and stays as it is.
void MeshFactory::OrientOutward(Mesh& mesh) {
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const MeshVertex& a = mesh.vertices[mesh.indices[t]];
        const MeshVertex& b = mesh.vertices[mesh.indices[t + 1]];
        const MeshVertex& c = mesh.vertices[mesh.indices[t + 2]];
        Vector3 face = Vector3::Cross(b.position - a.position, c.position - a.position);
        Vector3 n = a.normal + b.normal + c.normal;
        if (Vector3::Dot(face, n) < 0) std::swap(mesh.indices[t + 1], mesh.indices[t + 2]);
    }
}

std::shared_ptr<Mesh> MeshFactory::BuildRoundedBox(float bevel, int segments) {
    // Above 0.5 inner would turn negative, and the clamps below would get a lower limit above
    // their upper one.
    bevel = std::clamp(bevel, 0.0f, 0.5f);
    if (bevel <= 0) segments = 0;
    segments = std::max(segments, 0);
    auto mesh = std::make_shared<Mesh>(bevel > 0 ? "BevelledCube" : "Cube");
    const std::vector<float> coords = BevelCoordinates(bevel, segments);
    const float inner = 0.5f - bevel;
    struct Face {
        Vector3 n, u, v;
    };
    const Face faces[6] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    const auto count = static_cast<std::uint32_t>(coords.size());
    for (const Face& f : faces) {
        auto base = static_cast<std::uint32_t>(mesh->vertices.size());
        for (float b : coords) {
            for (float a : coords) {
                Vector3 p = f.n * 0.5f + f.u * a + f.v * b;
                // The nearest point of an inner box; the rounded surface lies bevel away from it.
                // On the +x face with bevel 0.1, a = 0.5 and b = 0.4, p is (0.5, 0.5, 0.4) and in
                // is (0.4, 0.4, 0.4), so the vertex moves to about (0.471, 0.471, 0.4). The +y
                // face reaches the same point, which closes the edge.
                Vector3 in{std::clamp(p.x, -inner, inner), std::clamp(p.y, -inner, inner), std::clamp(p.z, -inner, inner)};
                Vector3 d = p - in;
                // Without a bevel p equals in and d has no direction, so the face's own normal
                // stands in.
                Vector3 n = d.SqrMagnitude() > 1e-12f ? d.Normalized() : f.n;
                Vector3 pos = bevel > 0 ? in + n * bevel : p;
                AddVertex(*mesh, pos, n, a + 0.5f, b + 0.5f);
            }
        }
        for (std::uint32_t j = 0; j + 1 < count; ++j) {
            for (std::uint32_t i = 0; i + 1 < count; ++i) {
                std::uint32_t p00 = base + j * count + i, p10 = p00 + 1, p01 = p00 + count, p11 = p01 + 1;
                AddTriangle(*mesh, p00, p10, p11);
                AddTriangle(*mesh, p00, p11, p01);
            }
        }
    }
    OrientOutward(*mesh);
    return mesh;
}

std::shared_ptr<Mesh> MeshFactory::BuildSphere(int rings, int sectors) {
    rings = std::max(rings, 3);
    sectors = std::max(sectors, 3);
    auto mesh = std::make_shared<Mesh>("Sphere");
    // Rows run from the top pole to the bottom one. The last column repeats the first position
    // with u = 1, so the texture does not run backwards across the seam. 12 rings and 18 sectors
    // give 13 x 19 = 247 vertices.
    for (int r = 0; r <= rings; ++r) {
        float phi = PI * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= sectors; ++s) {
            float theta = 2 * PI * static_cast<float>(s) / static_cast<float>(sectors);
            Vector3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            AddVertex(*mesh, n * 0.5f, n, static_cast<float>(s) / static_cast<float>(sectors), static_cast<float>(r) / static_cast<float>(rings));
        }
    }
    const auto row = static_cast<std::uint32_t>(sectors + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(sectors); ++s) {
            std::uint32_t a = r * row + s, b = a + 1, c = a + row, d = c + 1;
            // In the top row a and b both sit at the pole, in the bottom row c and d do, so one
            // triangle of the pair would have no area and is left out.
            if (r != 0) AddTriangle(*mesh, a, b, d);
            if (r + 1 != static_cast<std::uint32_t>(rings)) AddTriangle(*mesh, a, d, c);
        }
    }
    OrientOutward(*mesh);
    return mesh;
}

std::shared_ptr<Mesh> MeshFactory::BuildCylinder(int sectors) {
    sectors = std::max(sectors, 3);
    auto mesh = std::make_shared<Mesh>("Cylinder");
    for (int s = 0; s <= sectors; ++s) {
        float theta = 2 * PI * static_cast<float>(s) / static_cast<float>(sectors);
        Vector3 n{std::cos(theta), 0, std::sin(theta)};
        float u = static_cast<float>(s) / static_cast<float>(sectors);
        AddVertex(*mesh, n * 0.5f + Vector3{0, -0.5f, 0}, n, u, 0);
        AddVertex(*mesh, n * 0.5f + Vector3{0, 0.5f, 0}, n, u, 1);
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(sectors); ++s) {
        // Vertices come in pairs, bottom at even and top at odd indices; c and d are the next
        // pair. The repeated last pair spares a wrap-around.
        std::uint32_t a = s * 2, b = a + 1, c = a + 2, d = a + 3;
        AddTriangle(*mesh, a, b, d);
        AddTriangle(*mesh, a, d, c);
    }
    // The caps need their own rim vertices: their normals run along y, while those of the side
    // point outward. The fan order faces down for both caps, so OrientOutward flips the top one.
    for (float y : {-0.5f, 0.5f}) {
        Vector3 n{0, y > 0 ? 1.0f : -1.0f, 0};
        std::uint32_t centre = AddVertex(*mesh, {0, y, 0}, n, 0.5f, 0.5f);
        for (int s = 0; s <= sectors; ++s) {
            float theta = 2 * PI * static_cast<float>(s) / static_cast<float>(sectors);
            AddVertex(*mesh, {0.5f * std::cos(theta), y, 0.5f * std::sin(theta)}, n, 0.5f + 0.5f * std::cos(theta), 0.5f + 0.5f * std::sin(theta));
        }
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(sectors); ++s) AddTriangle(*mesh, centre, centre + 1 + s, centre + 2 + s);
    }
    OrientOutward(*mesh);
    return mesh;
}

std::shared_ptr<Mesh> MeshFactory::BuildDisc(int sectors) {
    sectors = std::max(sectors, 3);
    auto mesh = std::make_shared<Mesh>("Disc");
    std::uint32_t centre = AddVertex(*mesh, {}, Vector3::Up(), 0.5f, 0.5f);
    for (int s = 0; s <= sectors; ++s) {
        float theta = 2 * PI * static_cast<float>(s) / static_cast<float>(sectors);
        AddVertex(*mesh, {0.5f * std::cos(theta), 0, 0.5f * std::sin(theta)}, Vector3::Up(), 0.5f + 0.5f * std::cos(theta), 0.5f + 0.5f * std::sin(theta));
    }
    // This order faces down while the normals face up, so OrientOutward flips the whole fan.
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(sectors); ++s) AddTriangle(*mesh, centre, centre + 1 + s, centre + 2 + s);
    OrientOutward(*mesh);
    return mesh;
}

std::shared_ptr<Mesh> MeshFactory::BuildPlane(bool vertical) {
    auto mesh = std::make_shared<Mesh>(vertical ? "Quad" : "Plane");
    Vector3 n = vertical ? Vector3{0, 0, -1} : Vector3::Up();
    auto corner = [&](float a, float b) { return vertical ? Vector3{a, b, 0} : Vector3{a, 0, b}; };
    std::uint32_t p00 = AddVertex(*mesh, corner(-0.5f, -0.5f), n, 0, 0);
    std::uint32_t p10 = AddVertex(*mesh, corner(0.5f, -0.5f), n, 1, 0);
    std::uint32_t p11 = AddVertex(*mesh, corner(0.5f, 0.5f), n, 1, 1);
    std::uint32_t p01 = AddVertex(*mesh, corner(-0.5f, 0.5f), n, 0, 1);
    AddTriangle(*mesh, p00, p10, p11);
    AddTriangle(*mesh, p00, p11, p01);
    OrientOutward(*mesh);
    return mesh;
}

std::shared_ptr<Mesh> MeshFactory::BuildHero() {
    auto mesh = std::make_shared<Mesh>("Hero");
    // The body is the one big round shape on screen; feet, eyes and the leaf are a few dozen
    // pixels across, where a coarser ball looks the same and costs a quarter of the corners.
    auto body = BuildSphere(10, 14);
    auto small = BuildSphere(6, 8);
    const Color white = Color::White();
    // Body and feet follow the material colour; eyes and the leaf keep their own.
    mesh->Append(*body, {0, 0.5f, 0}, {0.82f, 0.8f, 0.8f}, white, 1);
    // Scales act as full sizes because the sphere's diameter is 1: a foot 0.16 tall centred at y
    // 0.08 rests on 0. They are all positive, which keeps the spheres' winding.
    mesh->Append(*small, {-0.2f, 0.08f, 0.06f}, {0.26f, 0.16f, 0.34f}, Color(0.82f, 0.82f, 0.82f), 1);
    mesh->Append(*small, {0.2f, 0.08f, 0.06f}, {0.26f, 0.16f, 0.34f}, Color(0.82f, 0.82f, 0.82f), 1);
    for (float side : {-1.0f, 1.0f}) {
        mesh->Append(*small, {0.15f * side, 0.6f, 0.3f}, {0.2f, 0.24f, 0.2f}, white, 0);
        mesh->Append(*small, {0.16f * side, 0.6f, 0.39f}, {0.09f, 0.12f, 0.06f}, Color(0.08f, 0.08f, 0.12f), 0);
    }
    mesh->Append(*small, {0.06f, 0.95f, -0.02f}, {0.22f, 0.1f, 0.12f}, Color(0.35f, 0.75f, 0.3f), 0);
    return mesh;
}

std::shared_ptr<Mesh> MeshFactory::BuildGem() {
    auto mesh = std::make_shared<Mesh>("Gem");
    constexpr int SIDES = 6;
    const Vector3 top{0, 0.5f, 0}, bottom{0, -0.5f, 0};
    auto ring = [](int i, float y, float radius) {
        float theta = 2 * PI * static_cast<float>(i) / SIDES;
        return Vector3{radius * std::cos(theta), y, radius * std::sin(theta)};
    };
    // Flat facets: every triangle has its own corners so the light breaks on each face.
    auto facet = [&](Vector3 a, Vector3 b, Vector3 c) {
        Vector3 n = Vector3::Cross(b - a, c - a).Normalized();
        Vector3 centre = (a + b + c) / 3;
        // The gem surrounds the origin, so an outward normal agrees with the direction of the
        // facet's centre. Corners and normal are turned together to stay in step.
        if (Vector3::Dot(n, centre) < 0) {
            std::swap(b, c);
            n = -n;
        }
        std::uint32_t i0 = AddVertex(*mesh, a, n, 0, 0), i1 = AddVertex(*mesh, b, n, 1, 0), i2 = AddVertex(*mesh, c, n, 0, 1);
        AddTriangle(*mesh, i0, i1, i2);
    };
    // A side has one facet to the top, two across the band between the rings and one to the
    // bottom: 24 facets and 72 vertices in all.
    for (int i = 0; i < SIDES; ++i) {
        Vector3 upper0 = ring(i, 0.18f, 0.3f), upper1 = ring(i + 1, 0.18f, 0.3f);
        Vector3 mid0 = ring(i, 0.05f, 0.42f), mid1 = ring(i + 1, 0.05f, 0.42f);
        facet(top, upper0, upper1);
        facet(upper0, mid0, mid1);
        facet(upper0, mid1, upper1);
        facet(mid0, bottom, mid1);
    }
    return mesh;
}

std::shared_ptr<Mesh> MeshFactory::BuildCoin() {
    auto cylinder = BuildCylinder(28);
    auto mesh = std::make_shared<Mesh>("Coin");
    // Stand the cylinder on its edge: its axis goes from y to z.
    for (MeshVertex v : cylinder->vertices) {
        // Swapping y and z mirrors the shape and reverses its winding, which OrientOutward
        // restores below. The factor leaves the coin 0.16 thick. The normals can ignore it, as
        // they lie either across the axis or along it.
        v.position = {v.position.x, v.position.z, v.position.y * 0.16f};
        v.normal = Vector3{v.normal.x, v.normal.z, v.normal.y}.Normalized();
        mesh->vertices.push_back(v);
    }
    mesh->indices = cylinder->indices;
    OrientOutward(*mesh);
    return mesh;
}

// The local static is built once, even when several threads make the first call. Callers share the
// object, so an edit through one pointer reaches them all; a Build function gives a separate mesh.
std::shared_ptr<Mesh> MeshFactory::Cube() {
    static auto m = BuildRoundedBox(0, 0);
    return m;
}
std::shared_ptr<Mesh> MeshFactory::BevelledCube() {
    static auto m = BuildRoundedBox(0.1f, 1);
    return m;
}
std::shared_ptr<Mesh> MeshFactory::Plane() {
    static auto m = BuildPlane(false);
    return m;
}
std::shared_ptr<Mesh> MeshFactory::Quad() {
    static auto m = BuildPlane(true);
    return m;
}
std::shared_ptr<Mesh> MeshFactory::Disc() {
    static auto m = BuildDisc(32);
    return m;
}
std::shared_ptr<Mesh> MeshFactory::Sphere() {
    static auto m = BuildSphere(12, 18);
    return m;
}
std::shared_ptr<Mesh> MeshFactory::Cylinder() {
    static auto m = BuildCylinder(24);
    return m;
}
std::shared_ptr<Mesh> MeshFactory::Hero() {
    static auto m = BuildHero();
    return m;
}
std::shared_ptr<Mesh> MeshFactory::Gem() {
    static auto m = BuildGem();
    return m;
}
std::shared_ptr<Mesh> MeshFactory::Coin() {
    static auto m = BuildCoin();
    return m;
}

}  // namespace pobbin
