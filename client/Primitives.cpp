/*
 * Builds the unit shapes as plain triangle lists without an index buffer, so shared corners are
 * repeated. Each builder appends through `vertex`, which fixes the float layout, and
 * `primitiveTriangles` picks the builder. Nothing is cached: each call computes its shape anew.
 */
#include "client/Primitives.h"

#include <cmath>

namespace client {

namespace {

constexpr float kPi = 3.14159265f;

void vertex(std::vector<float>& out, engine::Vec3 p, engine::Vec3 n) {
    out.insert(out.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
}

std::vector<float> box() {
    std::vector<float> out;
    const engine::Vec3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                     {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (const engine::Vec3 n : normals) {
        // Two axes across the face.
        const engine::Vec3 a = std::abs(n.y) > 0.5f ? engine::Vec3{1, 0, 0} : engine::Vec3{0, 1, 0};
        // `a` must not be parallel to `n`, or this product would be zero and the face would
        // collapse. For n = (1, 0, 0), a is (0, 1, 0) and b is (0, 0, 1), so the corners lie at x
        // = 0.5 with y and z at plus or minus 0.5.
        const engine::Vec3 b = cross(n, a);
        const engine::Vec3 c = n * 0.5f;
        const engine::Vec3 corners[4] = {c - a * 0.5f - b * 0.5f, c + a * 0.5f - b * 0.5f,
                                         c + a * 0.5f + b * 0.5f, c - a * 0.5f + b * 0.5f};
        // The two triangles share the diagonal from corner 0 to corner 2. Six faces of six
        // vertices make 216 floats.
        for (int i : {0, 1, 2, 0, 2, 3}) vertex(out, corners[i], n);
    }
    return out;
}

std::vector<float> sphere() {
    constexpr int kRings = 8, kSegments = 12;
    // Ring 0 is the top pole, ring 4 the equator and ring 8 the bottom pole. The radius is 1, so a
    // point serves as the normal and, halved, as the position.
    auto point = [](int ring, int segment) {
        const float theta = kPi * static_cast<float>(ring) / kRings;
        const float phi = 2 * kPi * static_cast<float>(segment) / kSegments;
        return engine::Vec3{std::sin(theta) * std::cos(phi), std::cos(theta),
                            std::sin(theta) * std::sin(phi)};
    };
    std::vector<float> out;
    for (int ring = 0; ring < kRings; ++ring) {
        for (int segment = 0; segment < kSegments; ++segment) {
            const engine::Vec3 q[4] = {point(ring, segment), point(ring + 1, segment),
                                       point(ring + 1, segment + 1), point(ring, segment + 1)};
            // In the rings at the poles two corners practically coincide, so one of the two
            // triangles has next to no area.
            for (int i : {0, 2, 1, 0, 3, 2}) vertex(out, q[i] * 0.5f, q[i]);
        }
    }
    return out;
}

std::vector<float> cylinder() {
    constexpr int kSegments = 16;
    std::vector<float> out;
    for (int segment = 0; segment < kSegments; ++segment) {
        const float a0 = 2 * kPi * static_cast<float>(segment) / kSegments;
        const float a1 = 2 * kPi * static_cast<float>(segment + 1) / kSegments;
        // Neighbouring segments use the same radial normal at their common edge, so the side
        // shades as round. Segment 0 starts at n0 = (1, 0, 0), low0 = (0.5, -0.5, 0).
        const engine::Vec3 n0{std::cos(a0), 0, std::sin(a0)}, n1{std::cos(a1), 0, std::sin(a1)};
        const engine::Vec3 low0 = n0 * 0.5f - engine::Vec3{0, 0.5f, 0};
        const engine::Vec3 low1 = n1 * 0.5f - engine::Vec3{0, 0.5f, 0};
        const engine::Vec3 high0 = low0 + engine::Vec3{0, 1, 0},
                           high1 = low1 + engine::Vec3{0, 1, 0};
        vertex(out, low0, n0), vertex(out, low1, n1), vertex(out, high1, n1);
        vertex(out, low0, n0), vertex(out, high1, n1), vertex(out, high0, n0);
        // The caps repeat the rim points with a vertical normal, which keeps the rim a hard edge
        // under lighting.
        vertex(out, {0, 0.5f, 0}, {0, 1, 0}), vertex(out, high0, {0, 1, 0}),
            vertex(out, high1, {0, 1, 0});
        vertex(out, {0, -0.5f, 0}, {0, -1, 0}), vertex(out, low1, {0, -1, 0}),
            vertex(out, low0, {0, -1, 0});
    }
    return out;
}

}  // namespace

std::vector<float> primitiveTriangles(Shape shape) {
    switch (shape) {
        case Shape::Box:
            return box();
        case Shape::Sphere:
            return sphere();
        // `Count` and values outside the enum end up as a cylinder too, so the result is never
        // empty.
        case Shape::Cylinder:
        case Shape::Count:
            break;
    }
    return cylinder();
}

}  // namespace client
