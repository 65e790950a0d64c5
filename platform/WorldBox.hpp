#pragma once
#include "platform/Bounds.hpp"
#include "platform/Matrix4.hpp"
#include "platform/Vector3.hpp"

namespace pobbin {

// A box collider as it sits in the world: a centre and three half-edge vectors. The edges are the
// box's local axes carried through the whole transform chain, so they may be scaled, rotated and,
// under a non-uniformly scaled rotated parent, sheared; the shape is then a parallelepiped, and
// every test here is exact for that shape too.
struct WorldBox {
    Vector3 center;
    Vector3 halfAxes[3];

    // The box with local centre and size placed by a local-to-world matrix.
    static WorldBox FromLocal(const Matrix4& localToWorld, const Vector3& localCenter, const Vector3& localSize);

    Bounds bounds() const;

    // Where a ray enters the box. A ray that starts inside the box does not hit it (it is leaving);
    // a ray that starts on the surface and goes in hits at distance 0. direction must be unit length.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
                 Vector3& normal) const;

    // True when the boxes share volume; boxes that only touch (within a hair) do not overlap.
    static bool Overlap(const WorldBox& a, const WorldBox& b);
};

}  // namespace pobbin
