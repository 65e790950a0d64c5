/*
 * Two-component float arithmetic on plain values: the binary operators work per component and
 * return a new vector, and length, distance and interpolation are built on them.
 */
#pragma once
#include <cmath>

namespace pobbin {

// A point or size on screen or in a canvas; x to the right, y upwards.
struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
    // Compares exactly, so two values that differ by float rounding are unequal.
    constexpr bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vector2& o) const { return !(*this == o); }

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    Vector2 Normalized() const {
        float m = Magnitude();
        // A length of 1e-6 or less gives Zero instead of a division by almost nothing; (3, 4) has
        // length 5 and gives (0.6, 0.8).
        return m > 1e-6f ? *this / m : Zero();
    }
    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    // t may leave 0..1 and then runs past the ends: from (0, 0) to (10, 0), t = 1.2 gives (12, 0).
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).Magnitude(); }
};

inline constexpr Vector2 operator*(float s, const Vector2& v) { return v * s; }

}  // namespace pobbin
