#pragma once

#include <array>
#include <cmath>

#include "engine/core/Math.h"

namespace client {

// A column-major 4x4 matrix as OpenGL reads it. The view looks along +z (the engine's forward)
// and is mirrored into OpenGL's -z convention by the projection.
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
    float at(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }

    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                float sum = 0;
                for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, column);
                r.at(row, column) = sum;
            }
        }
        return r;
    }

    engine::Vec3 transformPoint(engine::Vec3 p) const {
        return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
                at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
                at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
    }

    // Translation x rotation x scale, as an object's placement.
    static Mat4 trs(engine::Vec3 t, engine::Quat q, engine::Vec3 s) {
        const engine::Vec3 x = q * engine::Vec3{s.x, 0, 0};
        const engine::Vec3 y = q * engine::Vec3{0, s.y, 0};
        const engine::Vec3 z = q * engine::Vec3{0, 0, s.z};
        Mat4 r;
        r.m = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, t.x, t.y, t.z, 1};
        return r;
    }

    // World to view: the inverse of a camera's rigid placement.
    static Mat4 view(engine::Vec3 position, engine::Quat rotation) {
        const engine::Quat inverse = rotation.inverse();
        const engine::Vec3 t = inverse * (-position);
        return trs(t, inverse, engine::Vec3::one());
    }

    // Perspective for a view looking along +z: depth z maps into [-1, 1] between near and far.
    // The x, y results match engine::Camera::worldToScreenPoint exactly.
    static Mat4 perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
        const float f = 1.0f / std::tan(fovYDegrees * 0.5f * engine::kDegToRad);
        Mat4 r;
        r.m.fill(0);
        r.at(0, 0) = f / aspect;
        r.at(1, 1) = f;
        r.at(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
        r.at(2, 3) = -2 * farPlane * nearPlane / (farPlane - nearPlane);
        r.at(3, 2) = 1;
        return r;
    }

    static Mat4 orthographic(float width, float height) {
        Mat4 r;
        r.at(0, 0) = 2 / width;
        r.at(1, 1) = 2 / height;
        r.at(0, 3) = -1;
        r.at(1, 3) = -1;
        return r;
    }
};

}  // namespace client
