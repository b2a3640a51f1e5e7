#pragma once

#include <cmath>

namespace engine {

// World axes: +x right, +y up, +z forward. Angles in the public API are degrees.
struct Vec3 {
    float x = 0, y = 0, z = 0;

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;

    float length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrLength() const { return x * x + y * y + z * z; }
    // The zero vector stays zero rather than becoming NaN.
    Vec3 normalized() const {
        float len = length();
        return len > 1e-8f ? *this / len : zero();
    }
};

constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}
constexpr float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
inline float distance(Vec3 a, Vec3 b) {
    return (a - b).length();
}
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep);
// Unsigned angle between two directions, in degrees.
float angleBetween(Vec3 a, Vec3 b);
// 0 up to `from`, 1 from `to` on, and a smooth S-curve between (GLSL's smoothstep).
constexpr float smoothstep(float from, float to, float x) {
    const float t = (x - from) / (to - from);
    const float c = t < 0 ? 0 : (t > 1 ? 1 : t);
    return c * c * (3 - 2 * c);
}

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quat identity() { return {0, 0, 0, 1}; }
    static Quat angleAxis(float degrees, Vec3 axis);
    // Rotates about z, then x, then y (roll, pitch, yaw), the usual order for a character's view.
    static Quat euler(float xDegrees, float yDegrees, float zDegrees);
    static Quat euler(Vec3 degrees) { return euler(degrees.x, degrees.y, degrees.z); }
    // A rotation whose forward axis points along `forward` with `up` as close to up as possible.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
    static Quat slerp(Quat a, Quat b, float t);
    static Quat rotateTowards(Quat from, Quat to, float maxDegrees);

    // Inline: the transform chain calls these several times per placement read.
    Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vec3 operator*(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = cross(u, v) * 2.0f;
        return v + t * w + cross(u, t);
    }
    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const {
        float len = std::sqrt(x * x + y * y + z * z + w * w);
        if (len < 1e-8f) return identity();
        return {x / len, y / len, z / len, w / len};
    }
    // Euler angles in [0, 360), matching euler().
    Vec3 eulerAngles() const;
    bool operator==(const Quat&) const = default;
};

// Unsigned angle between two rotations, in degrees.
float angleBetween(Quat a, Quat b);

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;

}  // namespace engine
