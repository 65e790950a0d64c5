#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "backends/sdl/Gl.hpp"
#include "platform/Vector3.hpp"
#include "platform/render/Mesh.hpp"

namespace pobbin {

// A mesh on the GPU: its vertex array with the per-instance attributes (model matrix, colour,
// emission) wired to the shared instance buffer.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    Vector3 boundsMin, boundsMax;  // in the mesh's own space
    std::uint64_t version = 0;
    std::weak_ptr<Mesh> source;
};

// Per-instance data as the lit shader reads it.
struct MeshInstance {
    float model[16];
    float color[4];
    float emission[4];
};

// GPU copies of meshes keyed by mesh id; re-uploaded when a mesh's version changes and freed once
// the mesh itself is gone.
class MeshCache {
public:
    explicit MeshCache(GLuint instanceBuffer) : instanceBuffer_(instanceBuffer) {}
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;
    ~MeshCache();

    GpuMesh* Get(const std::shared_ptr<Mesh>& mesh);
    // Points the instance attributes of the bound vertex array at a range of the instance buffer.
    void BindInstances(std::size_t firstInstance) const;
    void Prune();

private:
    void Upload(GpuMesh& gpu, const Mesh& mesh);

    GLuint instanceBuffer_;
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
};

}  // namespace pobbin
