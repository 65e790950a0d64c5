/*
 * Turns a list of world positions into flat sprites on the ground, one dash per step, copied from
 * a template and turned to face the next point. BuildDefaultParts must run before Setup when parts
 * are missing, because Setup skips absent markers and draws no dashes without a template. The
 * dashes are children of this object, so they go with it when Setup detaches it from its parent.
 */
#include "mechanics/BlockPath.hpp"

#include <cmath>

#include "platform/SceneObject.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace pobbin {

namespace {
// Facing angle of a step on the grid: 0 towards +z, 90 towards +x, 180 towards -z, 270 towards -x.
float StepYaw(const Vector3& from, const Vector3& to) {
    const float dx = to.x - from.x;
    const float dz = to.z - from.z;
    // The longer axis decides and a tie goes to x, so two equal points give 90.
    if (std::fabs(dx) >= std::fabs(dz)) return dx >= 0 ? 90.0f : 270.0f;
    return dz >= 0 ? 0.0f : 180.0f;
}

// Only x and z follow the path; the marker keeps its own height.
void PlaceFlat(SceneObject* marker, const Vector3& at) {
    if (!marker) return;
    Vector3 p = marker->transform().position();
    marker->transform().SetPosition({at.x, p.y, at.z});
}

SceneObject* Part(Transform& parent, const char* name, const char* sprite, float height) {
    SceneObject* o = SceneObject::Create(name, &parent);
    o->transform().SetLocalPosition({0, height, 0});
    o->transform().SetLocalEulerAngles({90, 0, 0});
    o->AddComponent<SpriteRenderer>(sprite, Color{1, 1, 1, 0.6f});
    return o;
}
}  // namespace

void BlockPath::Setup(const std::vector<Vector3>& positions, bool loop) {
    const std::size_t n = positions.size();
    // A single point has no step to draw, and with an empty list the unsigned n - 2 below would
    // wrap round.
    if (n < 2) return;
    if (loop) {
        if (startingPoint) startingPoint->SetActive(false);
        if (finishingPoint) finishingPoint->SetActive(false);
    } else {
        PlaceFlat(startingPoint, positions.front());
        PlaceFlat(finishingPoint, positions.back());
    }
    // Four points give dashes 0 to 2 on an open path and 0 to 3 on a loop, where the modulo leads
    // the last one back to point 0.
    const std::size_t last = loop ? n - 1 : n - 2;
    for (std::size_t a = 0; a <= last; ++a) {
        SceneObject* dash = CopyDash(positions[a], StepYaw(positions[a], positions[(a + 1) % n]));
        if (!dash) break;
        segments.push_back(dash);
    }
    if (skippedLine) skippedLine->SetActive(false);
    // The drawing belongs to the ground, not to the mover that carries it in the scene.
    transform().SetParent(nullptr, true);
}

SceneObject* BlockPath::CopyDash(const Vector3& at, float yaw) {
    if (!skippedLine) return nullptr;
    auto* look = skippedLine->GetComponent<SpriteRenderer>();
    if (!look) return nullptr;
    SceneObject* dash = SceneObject::Create(skippedLine->name, &transform());
    dash->transform().SetPosition({at.x, skippedLine->transform().position().y, at.z});
    dash->transform().SetRotation(Quaternion::Euler(90, yaw, 0));
    auto* r = dash->AddComponent<SpriteRenderer>(look->sprite, look->color);
    r->size = look->size;
    r->flipX = look->flipX;
    r->flipY = look->flipY;
    r->SetEnabled(true);
    return dash;
}

void BlockPath::BuildDefaultParts() {
    // Just above the ground's top face (a cell's top lies 1 above a block's centre).
    constexpr float ON_GROUND = 1.03f;
    if (!startingPoint) startingPoint = Part(transform(), "Start", "circle", ON_GROUND);
    if (!finishingPoint) finishingPoint = Part(transform(), "Finish", "ring", ON_GROUND);
    if (!skippedLine) skippedLine = Part(transform(), "Line", "dash", ON_GROUND);
}

}  // namespace pobbin
