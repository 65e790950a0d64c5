#include "platform/WorldBox.hpp"

#include <cmath>

namespace pobbin {

namespace {
// Boxes must share more than this much depth to overlap, so cells that sit face to face on the grid
// (whose faces meet within float noise after tweens) are not reported as overlapping.
constexpr float TOUCH_TOLERANCE = 1e-4f;

// Face normals (unnormalised): each is perpendicular to the other two edges. Their length is the
// box's triple product, so dot products against them stay in proportion to each other.
void FaceNormals(const WorldBox& b, Vector3 (&n)[3]) {
    n[0] = Vector3::Cross(b.halfAxes[1], b.halfAxes[2]);
    n[1] = Vector3::Cross(b.halfAxes[2], b.halfAxes[0]);
    n[2] = Vector3::Cross(b.halfAxes[0], b.halfAxes[1]);
}

// A box with no volume (a zero size or scale, as in a pop-up show from scale 0) is skipped by every
// test: it has no inside to enter and no faces to report.
bool Degenerate(const WorldBox& b, float tripleProduct) {
    float lengths = b.halfAxes[0].Magnitude() * b.halfAxes[1].Magnitude() * b.halfAxes[2].Magnitude();
    return lengths <= 1e-18f || std::fabs(tripleProduct) <= lengths * 1e-6f;
}

float ProjectedRadius(const WorldBox& b, const Vector3& axis) {
    return std::fabs(Vector3::Dot(b.halfAxes[0], axis)) + std::fabs(Vector3::Dot(b.halfAxes[1], axis)) +
           std::fabs(Vector3::Dot(b.halfAxes[2], axis));
}

// True when the axis separates the boxes (or they only touch along it).
bool Separates(const WorldBox& a, const WorldBox& b, const Vector3& axis) {
    float length = axis.Magnitude();
    if (length <= 1e-12f) return false;  // parallel edges give no axis
    float distance = std::fabs(Vector3::Dot(b.center - a.center, axis));
    return distance >= ProjectedRadius(a, axis) + ProjectedRadius(b, axis) - TOUCH_TOLERANCE * length;
}

bool RaycastFaces(const WorldBox& box, const Vector3& origin, const Vector3& direction, float maxDistance,
                  float& distance, Vector3& normal) {
    Vector3 n[3];
    FaceNormals(box, n);
    float triple = Vector3::Dot(n[0], box.halfAxes[0]);
    if (Degenerate(box, triple)) return false;
    float radius = std::fabs(triple);  // the same for all three slabs
    Vector3 offset = origin - box.center;
    float tNear = -INFINITY, tFar = INFINITY;
    Vector3 nearNormal;
    for (const Vector3& axis : n) {
        float along = Vector3::Dot(axis, direction);
        float at = Vector3::Dot(axis, offset);
        if (std::fabs(along) <= 1e-12f * radius) {
            if (std::fabs(at) > radius) return false;  // runs beside the slab
            continue;
        }
        float t1 = (-radius - at) / along;
        float t2 = (radius - at) / along;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tNear) {
            tNear = t1;
            nearNormal = along < 0 ? axis : -axis;  // the face the ray goes in through
        }
        if (t2 < tFar) tFar = t2;
        if (tNear > tFar) return false;
    }
    // tNear < 0 means the ray starts inside: it is leaving this box, not hitting it.
    if (tNear < 0 || tNear > maxDistance) return false;
    distance = tNear;
    normal = nearNormal.Normalized();
    return true;
}

}  // namespace

WorldBox WorldBox::FromLocal(const Matrix4& m, const Vector3& localCenter, const Vector3& localSize) {
    WorldBox b;
    b.center = m.MultiplyPoint(localCenter);
    // The matrix columns are the local axes in world space; scaling them is all a half edge needs.
    float half[3] = {std::fabs(localSize.x) * 0.5f, std::fabs(localSize.y) * 0.5f, std::fabs(localSize.z) * 0.5f};
    for (int i = 0; i < 3; ++i) b.halfAxes[i] = Vector3{m.m[i * 4], m.m[i * 4 + 1], m.m[i * 4 + 2]} * half[i];
    return b;
}

Bounds WorldBox::bounds() const {
    Vector3 e{std::fabs(halfAxes[0].x) + std::fabs(halfAxes[1].x) + std::fabs(halfAxes[2].x),
              std::fabs(halfAxes[0].y) + std::fabs(halfAxes[1].y) + std::fabs(halfAxes[2].y),
              std::fabs(halfAxes[0].z) + std::fabs(halfAxes[1].z) + std::fabs(halfAxes[2].z)};
    return {center - e, center + e};
}

bool WorldBox::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
                       Vector3& normal) const {
    // Most boxes of a stage are nowhere near a given ray: a bounding-sphere test turns them away
    // before any face is looked at. 3 * (sum of squared half axes) bounds the squared radius.
    float radius2 = 3 * (halfAxes[0].SqrMagnitude() + halfAxes[1].SqrMagnitude() + halfAxes[2].SqrMagnitude());
    Vector3 toCenter = center - origin;
    float along = Vector3::Dot(toCenter, direction);
    if (toCenter.SqrMagnitude() - along * along > radius2) return false;
    if (along < 0 && along * along > radius2) return false;
    if (along > maxDistance && (along - maxDistance) * (along - maxDistance) > radius2) return false;
    return RaycastFaces(*this, origin, direction, maxDistance, distance, normal);
}

bool WorldBox::Overlap(const WorldBox& a, const WorldBox& b) {
    Vector3 na[3], nb[3];
    FaceNormals(a, na);
    FaceNormals(b, nb);
    if (Degenerate(a, Vector3::Dot(na[0], a.halfAxes[0])) || Degenerate(b, Vector3::Dot(nb[0], b.halfAxes[0])))
        return false;
    for (const Vector3& axis : na)
        if (Separates(a, b, axis)) return false;
    for (const Vector3& axis : nb)
        if (Separates(a, b, axis)) return false;
    for (const Vector3& ea : a.halfAxes)
        for (const Vector3& eb : b.halfAxes)
            if (Separates(a, b, Vector3::Cross(ea, eb))) return false;
    return true;
}

}  // namespace pobbin
