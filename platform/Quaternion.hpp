#pragma once
#include "platform/Vector3.hpp"

namespace pobbin {

// Unit quaternion for orientations. Euler angles are degrees about x, y and z, applied z first, then x,
// then y, so that a yaw of 90 turns the forward axis (+z) onto +x.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(const Vector3& deg) { return Euler(deg.x, deg.y, deg.z); }
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());

    // Euler angles in degrees, each in [0, 360).
    Vector3 EulerAngles() const;
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion Normalized() const;

    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(const Vector3& v) const;

    static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two orientations.
    static float Angle(const Quaternion& a, const Quaternion& b);
    // Shortest-way interpolation.
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
};

}  // namespace pobbin
