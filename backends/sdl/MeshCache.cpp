/*
 * Get looks a mesh up by id and, on first use or after a version change, has Upload pack its
 * vertices into one interleaved buffer and record the layout in a vertex array. That array also
 * reads per-instance attributes from a buffer shared by the cached meshes, which BindInstances
 * aims at a starting instance. Prune frees entries whose mesh has died. All of this issues GL
 * calls, so the context must be current, in the destructor too.
 */
#include "backends/sdl/MeshCache.hpp"

#include <cstddef>
#include <vector>

namespace pobbin {

namespace {
// Must stay the sum of the sizes in Upload: 3 + 3 + 2 + 4 + 1 = 13 floats, a stride of 52 bytes.
constexpr int VERTEX_FLOATS = 13;  // position 3, normal 3, uv 2, colour 4, tint 1

void Release(GpuMesh& gpu) {
    if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
    if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
    if (gpu.ebo) glDeleteBuffers(1, &gpu.ebo);
    gpu = {};
}

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }
}  // namespace

MeshCache::~MeshCache() {
    for (auto& [id, gpu] : meshes_) Release(gpu);
}

GpuMesh* MeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh || mesh->indices.empty()) return nullptr;
    // A new id gets an empty entry here, whose zero vao forces the upload. Map entries do not move
    // on a rehash, so the returned pointer holds until Prune erases the entry or the cache dies.
    GpuMesh& gpu = meshes_[mesh->id()];
    if (!gpu.vao || gpu.version != mesh->version()) {
        Upload(gpu, *mesh);
        gpu.source = mesh;
    }
    return &gpu;
}

void MeshCache::Upload(GpuMesh& gpu, const Mesh& mesh) {
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ebo);
    }
    gpu.boundsMin = mesh.boundsMin();
    gpu.boundsMax = mesh.boundsMax();
    std::vector<float> data;
    data.reserve(mesh.vertices.size() * VERTEX_FLOATS);
    for (const MeshVertex& v : mesh.vertices) {
        data.insert(data.end(), {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z, v.u, v.v,
                                 v.color.r, v.color.g, v.color.b, v.color.a, v.tint});
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    const GLsizei stride = VERTEX_FLOATS * sizeof(float);
    const int sizes[5] = {3, 3, 2, 4, 1};
    // Runs through 0, 12, 24, 32 and 48 bytes, in the order the floats were packed above.
    std::size_t offset = 0;
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride, Offset(offset));
        offset += static_cast<std::size_t>(sizes[i]) * sizeof(float);
    }
    // The vertex array stores this binding, so it has to be bound first and unbound before the
    // index buffer is.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    // A divisor of 1 advances these once per instance instead of once per vertex.
    for (GLuint i = 5; i <= 10; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    BindInstances(0);
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    gpu.version = mesh.version();
}

// The pointers are written into whichever vertex array is bound, so the caller binds it first. An
// instance is 24 floats or 96 bytes: firstInstance 10 starts at byte 960, with the matrix columns
// at 960, 976, 992 and 1008, colour at 1024 and emission at 1040.
void MeshCache::BindInstances(std::size_t firstInstance) const {
    const GLsizei stride = sizeof(MeshInstance);
    const std::size_t base = firstInstance * sizeof(MeshInstance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(5 + c, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(MeshInstance, model) + c * 4 * sizeof(float)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(MeshInstance, color)));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(MeshInstance, emission)));
}

void MeshCache::Prune() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            // GpuMesh has no destructor that frees GL objects, so they go before the entry does.
            Release(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace pobbin
