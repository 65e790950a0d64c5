#pragma once
#include "platform/Quaternion.hpp"
#include "platform/Vector3.hpp"

namespace pobbin {

// 4x4 matrix, column-major (m[column * 4 + row]), acting on column vectors.
struct Matrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4 Identity() { return {}; }
    static Matrix4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
    static Matrix4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    static Matrix4 Orthographic(float left, float right, float bottom, float top, float zNear, float zFar);

    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }

    Matrix4 operator*(const Matrix4& o) const;
    Vector3 MultiplyPoint(const Vector3& p) const;   // with translation (affine)
    Vector3 MultiplyVector(const Vector3& v) const;  // without translation
    Matrix4 Inverse() const;                         // general inverse; identity when singular
};

}  // namespace pobbin
