/*
 * Gives meshes their identity, measures their extent and merges one mesh into another. Append
 * bakes placement and colour into copied vertices, then raises the version.
 */
#include "platform/render/Mesh.hpp"

#include <algorithm>
#include <atomic>

namespace pobbin {

namespace {
// Atomic, so meshes constructed on different threads still draw distinct numbers; the first one
// gets 1.
std::atomic<std::uint64_t> g_nextMeshId{1};
}

Mesh::Mesh(std::string meshName) : name(std::move(meshName)), id_(g_nextMeshId++) {}

Vector3 Mesh::boundsMin() const {
    if (vertices.empty()) return {};
    // Starts from a real vertex, not from zero: a mesh spanning x 2..3 must give 2.
    Vector3 m = vertices.front().position;
    for (const MeshVertex& v : vertices) m = {std::min(m.x, v.position.x), std::min(m.y, v.position.y), std::min(m.z, v.position.z)};
    return m;
}

Vector3 Mesh::boundsMax() const {
    if (vertices.empty()) return {};
    Vector3 m = vertices.front().position;
    for (const MeshVertex& v : vertices) m = {std::max(m.x, v.position.x), std::max(m.y, v.position.y), std::max(m.z, v.position.z)};
    return m;
}

void Mesh::Append(const Mesh& other, const Vector3& offset, const Vector3& scale, const Color& color, float tint,
                  const Quaternion& turn) {
    // Taken before vertices are added: with 4 already here, the other mesh's index 2 becomes 6.
    auto base = static_cast<std::uint32_t>(vertices.size());
    // A non-uniform scale bends normals by the inverse scale.
    Vector3 inv{scale.x != 0 ? 1 / scale.x : 0, scale.y != 0 ? 1 / scale.y : 0, scale.z != 0 ? 1 / scale.z : 0};
    for (MeshVertex v : other.vertices) {
        v.position = turn * Vector3::Scale(v.position, scale) + offset;
        v.normal = (turn * Vector3::Scale(v.normal, inv)).Normalized();
        v.color = v.color * color;
        v.tint = tint;
        vertices.push_back(v);
    }
    for (std::uint32_t i : other.indices) indices.push_back(base + i);
    MarkChanged();
}

}  // namespace pobbin
