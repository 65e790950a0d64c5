#pragma once
#include "platform/Color.hpp"
#include "platform/Component.hpp"
#include "platform/Matrix4.hpp"

namespace pobbin {

// A perspective view from its object's transform, looking along the object's forward (+z).
// The window draws from the main camera: the first active one tagged "MainCamera", else the first
// active camera of the loaded scenes (persistent scene last). An active camera of a higher depth goes
// before all of those: a screen laid over another scene brings its own view.
class Camera : public Component {
public:
    enum class ClearMode { Sky, SolidColor };

    float fieldOfView = 40;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 300;
    ClearMode clearMode = ClearMode::Sky;  // Sky uses the scene's Sky, or backgroundColor without one
    Color backgroundColor = Color::FromBytes(170, 214, 240);
    int depth = 0;

    // World to view in the usual graphics convention: right-handed, the camera looks down -z.
    Matrix4 worldToCameraMatrix() const;
    Matrix4 ProjectionMatrix(float aspect) const;
    // Clip-space position, then normalised device coordinates (-1..1) of a world point.
    Vector3 WorldToViewport(const Vector3& world, float aspect) const;

    static Camera* main();
};

}  // namespace pobbin
