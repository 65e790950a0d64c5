#pragma once
#include <memory>

#include "platform/render/Mesh.hpp"

namespace pobbin {

// Meshes built in code. The getters hand out one shared mesh per kind, so renderers that share a
// mesh (and a material look) can be drawn together; the Build functions make fresh meshes to edit.
// Sizes are one world unit: cubes span -0.5..0.5 on every axis, and a stage scales them to its cell.
class MeshFactory {
public:
    static std::shared_ptr<Mesh> Cube();          // sharp edges
    static std::shared_ptr<Mesh> BevelledCube();  // soft rounded edges, the ground block
    static std::shared_ptr<Mesh> Plane();         // 1 x 1 on x and z, facing up
    static std::shared_ptr<Mesh> Quad();          // 1 x 1 on x and y, facing -z (sprites)
    static std::shared_ptr<Mesh> Disc();          // radius 0.5 on x and z, facing up (shadows)
    static std::shared_ptr<Mesh> Sphere();        // radius 0.5
    static std::shared_ptr<Mesh> Cylinder();      // radius 0.5, height 1 along y
    static std::shared_ptr<Mesh> Hero();          // feet at y = 0, about 1 tall, looking along +z
    static std::shared_ptr<Mesh> Gem();           // a faceted jewel, 1 tall
    static std::shared_ptr<Mesh> Coin();          // a disc standing on its edge, facing +z

    static std::shared_ptr<Mesh> BuildRoundedBox(float bevel, int segments);
    static std::shared_ptr<Mesh> BuildSphere(int rings, int sectors);
    static std::shared_ptr<Mesh> BuildCylinder(int sectors);
    static std::shared_ptr<Mesh> BuildDisc(int sectors);
    static std::shared_ptr<Mesh> BuildPlane(bool vertical);
    static std::shared_ptr<Mesh> BuildHero();
    static std::shared_ptr<Mesh> BuildGem();
    static std::shared_ptr<Mesh> BuildCoin();

    // Flips any triangle whose winding disagrees with its vertex normals (keeps the winding rule).
    static void OrientOutward(Mesh& mesh);
};

}  // namespace pobbin
