/*
 * Builds the matrices that take world points to the screen and picks the camera to render with.
 * WorldToViewport chains the view and projection matrices, and main() searches the loaded scenes
 * and then the persistent one.
 */
#include "platform/render/Camera.hpp"

#include <cmath>

#include "platform/Engine.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneObject.hpp"

namespace pobbin {

Matrix4 Camera::worldToCameraMatrix() const {
    Matrix4 view = transform().worldToLocalMatrix();
    // The world is left-handed with +z forward; flipping z turns forward into -z.
    for (int c = 0; c < 4; ++c) view.At(2, c) = -view.At(2, c);
    return view;
}

Matrix4 Camera::ProjectionMatrix(float aspect) const {
    // Unusable settings fall back instead of producing a broken matrix, and NaN fails these
    // comparisons too. A far plane of 0 with a near plane of 0.1 becomes 100.1.
    float safeAspect = aspect > 1e-4f ? aspect : 1.0f;
    float fov = fieldOfView > 1 && fieldOfView < 179 ? fieldOfView : 40;
    float zNear = nearClipPlane > 1e-4f ? nearClipPlane : 0.1f;
    float zFar = farClipPlane > zNear ? farClipPlane : zNear + 100;
    return Matrix4::Perspective(fov, safeAspect, zNear, zFar);
}

Vector3 Camera::WorldToViewport(const Vector3& world, float aspect) const {
    Matrix4 vp = ProjectionMatrix(aspect) * worldToCameraMatrix();
    float x = vp.At(0, 0) * world.x + vp.At(0, 1) * world.y + vp.At(0, 2) * world.z + vp.At(0, 3);
    float y = vp.At(1, 0) * world.x + vp.At(1, 1) * world.y + vp.At(1, 2) * world.z + vp.At(1, 3);
    float z = vp.At(2, 0) * world.x + vp.At(2, 1) * world.y + vp.At(2, 2) * world.z + vp.At(2, 3);
    float w = vp.At(3, 0) * world.x + vp.At(3, 1) * world.y + vp.At(3, 2) * world.z + vp.At(3, 3);
    // Keeps the divide finite for a point level with the camera. Points behind it are not filtered
    // out, and the result is not remapped to 0..1.
    if (std::fabs(w) < 1e-6f) w = 1e-6f;
    return {x / w, y / w, z / w};
}

Camera* Camera::main() {
    if (!Engine::HasCurrent()) return nullptr;
    Engine& engine = Engine::Current();
    // One pass, keeping the best so far: a higher depth wins, then the tag, then the one found first.
    Camera* best = nullptr;
    bool bestTagged = false;
    auto scan = [&](Scene& scene) {
        for (SceneObject* o : scene.Objects()) {
            Camera* c = o->GetComponent<Camera>();
            if (!c || !c->isActiveAndEnabled()) continue;
            bool tagged = o->CompareTag("MainCamera");
            // With an untagged camera at depth 0, a tagged one at 0 and an untagged one at 1, the
            // last wins; without it, the tagged one does.
            if (!best || c->depth > best->depth || (c->depth == best->depth && tagged && !bestTagged)) {
                best = c;
                bestTagged = tagged;
            }
        }
    };
    for (const auto& scene : engine.loadedScenes()) scan(*scene);
    // Scanned last, so a camera here loses a full tie to one in a loaded scene.
    scan(engine.persistentScene());
    return best;
}

}  // namespace pobbin
