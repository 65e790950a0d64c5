#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Color.hpp"
#include "platform/Quaternion.hpp"
#include "platform/Vector3.hpp"

namespace pobbin {

// One corner of a triangle. `tint` says how much of the material colour the corner takes: 1 for a
// body that follows the material, 0 for parts that keep their own colour (the hero's eyes).
struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    float u = 0, v = 0;
    Color color = Color::White();
    float tint = 1;
};

// Triangles built in code. Triangles wind counter-clockwise seen from outside with the usual
// cross-product rule (cross(b - a, c - a) points out of the surface).
class Mesh {
public:
    explicit Mesh(std::string meshName = "Mesh");

    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    // A number no other mesh of the run has; the window backend keys its buffers on it.
    std::uint64_t id() const { return id_; }
    // Raised by MarkChanged so a backend re-uploads an edited mesh.
    std::uint64_t version() const { return version_; }
    void MarkChanged() { ++version_; }

    std::size_t triangleCount() const { return indices.size() / 3; }
    Vector3 boundsMin() const;
    Vector3 boundsMax() const;

    // Appends another mesh scaled per axis, turned, moved by offset and recoloured.
    void Append(const Mesh& other, const Vector3& offset, const Vector3& scale, const Color& color, float tint,
                const Quaternion& turn = Quaternion::Identity());

private:
    std::uint64_t id_;
    std::uint64_t version_ = 0;
};

}  // namespace pobbin
