#pragma once
#include <memory>

#include "platform/Color.hpp"
#include "platform/Vector3.hpp"
#include "platform/render/Mesh.hpp"
#include "skins/SkinLook.hpp"

namespace pobbin {

// Builds a skin's model as one mesh from its look: the body, then the face on its front (+z, the way
// the hero looks, so every skin shows where a jump goes), the pattern, hat, ears and tail. Every part
// keeps its own colour and follows the material's colour too, so a grey material greys the whole skin.
class SkinMeshBuilder {
public:
    explicit SkinMeshBuilder(const SkinLook& look);
    std::shared_ptr<Mesh> Build();

private:
    // The body as an ellipsoid: centre height and half sizes; parts sit on its surface.
    struct Shape {
        float centreY = 0.5f;
        Vector3 half{0.41f, 0.4f, 0.4f};
    };
    // A point on the head's surface at a sideways and upward offset from its centre.
    Vector3 OnFront(float x, float y) const;
    float TopY() const { return head_.centreY + head_.half.y; }

    // A part scaled, turned by Euler angles (degrees) and moved; normals follow.
    void Put(const Mesh& part, const Vector3& offset, const Vector3& scale, const Color& color,
             const Vector3& turn = {});

    void BuildBody();
    void BuildEyes();
    void BuildPattern();
    void BuildHat();
    void BuildEars();
    void BuildTail();
    void BuildSpots();
    void BuildStripes();
    void BuildCrown();
    void BuildHalo();
    void BuildFlower();

    const SkinLook& look_;
    std::shared_ptr<Mesh> mesh_;
    Shape body_, head_;  // the same but for the pear, whose head is its upper ball
    std::shared_ptr<Mesh> ball_, smallBall_, tube_, cone_, box_;
};

}  // namespace pobbin
