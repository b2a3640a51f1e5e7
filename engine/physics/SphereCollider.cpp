/*
 * Builds a Bullet sphere sized by the object's scale and finds closest points with the same radius
 * rule.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/core/Transform.h"

namespace engine {

namespace {
// A sphere cannot stretch, so the largest axis by magnitude counts: radius 0.5 at scale (1, -3, 2)
// becomes 1.5.
float largestAxis(Vec3 s) {
    return std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}
}  // namespace

void SphereCollider::setCenter(Vec3 center) {
    center_ = center;
    shapeChanged();
}

void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

Vec3 SphereCollider::closestPoint(Vec3 point) const {
    Vec3 middle = worldCenter();
    float radius = std::abs(radius_) * largestAxis(transform().lossyScale());
    Vec3 offset = point - middle;
    float length = offset.length();
    // Inside points are their own answer; this also keeps a zero length out of the division.
    if (length <= radius) return point;
    return middle + offset * (radius / length);
}

std::unique_ptr<btCollisionShape> SphereCollider::buildShape(Vec3 scale) const {
    return std::make_unique<btSphereShape>(std::abs(radius_) * largestAxis(scale));
}

}  // namespace engine
