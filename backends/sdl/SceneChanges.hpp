#pragma once
#include <cstdint>
#include <vector>

#include "backends/sdl/MeshCache.hpp"
#include "backends/sdl/QuadBatch.hpp"
#include "backends/sdl/ScreenRegion.hpp"
#include "platform/Matrix4.hpp"

namespace pobbin {

// What of the world changed on screen since the last frame. A stage at rest draws the same meshes
// in the same places frame after frame, and the last frame already shows them: only what moved,
// changed, came or went (where it is and where it was) needs the screen drawn again. A new view
// (the camera, the light, the fog) changes every pixel of the world.
class SceneChanges {
public:
    // One drawn mesh as the frame sees it.
    struct Item {
        std::uint64_t mesh = 0, version = 0;
        unsigned texture = 0;
        bool unlit = false;
        MeshInstance instance{};
        Vector3 boundsMin, boundsMax;
        bool Same(const Item& o) const;
    };
    // Everything the world's pixels depend on besides the items (the view-projection first).
    using View = std::vector<float>;
    // A batch of triangles as a frame drew it: three vertices a triangle, and each one's texture.
    struct Triangles {
        std::vector<TexturedVertex> vertices;
        std::vector<GLuint> textures;
    };

    void Begin(const View& view) {
        view_ = view;
        items_.clear();
    }
    void Add(const Item& item) { items_.push_back(item); }
    // Adds to touched where the meshes changed (all of them, then and now, under a new view).
    void End(ScreenRegion& touched);
    // A batch of world triangles built on the CPU this frame (shadows, sprites, effects), against
    // its last frame's copy in last (after End): the triangles that changed, came or went.
    void AddBatch(const std::vector<TexturedVertex>& vertices, const std::vector<GLuint>& textures, Triangles& last,
                  ScreenRegion& touched) const;
    // The same for a batch in drawable pixels from the top-left (the interface), whatever the view.
    static void AddScreenBatch(const std::vector<TexturedVertex>& vertices, const std::vector<GLuint>& textures, Triangles& last,
                               ScreenRegion& touched);

private:
    static Matrix4 ViewProjectionOf(const View& view);
    static void AddItem(const Matrix4& viewProjection, const Item& item, ScreenBounds& box);

    View view_, lastView_;
    Matrix4 now_, before_;  // the view-projections of this frame and the last
    bool viewChanged_ = true;
    std::vector<Item> items_, lastItems_;
};

}  // namespace pobbin
