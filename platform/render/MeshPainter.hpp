#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Color.hpp"
#include "platform/Matrix4.hpp"
#include "platform/Vector2.hpp"
#include "platform/render/Bitmap.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"

namespace pobbin {

class SceneObject;

// Paints a handful of renderers into a picture on the CPU, lit the way the window lights its meshes
// (two-tone ambient, wrapped sun, highlight, rim), so an interface picture of a block is that block's
// own mesh and material in every backend, a headless one included, and is made once, not every frame.
class MeshPainter {
public:
    // One renderer as it stands: a mesh with its material, or a flat sprite (SpriteRenderer).
    struct Part {
        std::shared_ptr<Mesh> mesh;  // null for a sprite
        Material material;
        std::string sprite;
        Color tint = Color::White();
        Vector2 size{1, 1};
        bool flipX = false, flipY = false;
        Matrix4 world;
    };
    // Where the picture is seen from and the light it is seen in (the window's defaults).
    struct View {
        Vector3 eye{0, 0, -10};
        Vector3 aim{0, 0, 0};
        float fieldOfView = 30;  // vertical, degrees
        Vector3 toLight = Vector3{-0.45f, 1.0f, -0.55f}.Normalized();
        Color lightColor{1.0f, 0.97f, 0.9f};
        float intensity = 0.72f;
        Color skyAmbient{0.5f, 0.53f, 0.62f};
        Color groundAmbient{0.34f, 0.31f, 0.35f};
    };

    // The mesh and sprite renderers under root, itself included, placed in root's own space, root
    // inactive or not (a model kept only to be painted is switched off, so the window does not draw
    // it as well); children switched off themselves are left out.
    static std::vector<Part> Gather(const SceneObject& root);
    // Transparent where nothing is drawn; edges smoothed by drawing at twice the size.
    static Bitmap Paint(const std::vector<Part>& parts, const View& view, int width, int height);
};

}  // namespace pobbin
