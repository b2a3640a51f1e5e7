/*
 * Works out a capsule's scaled radius and straight part in scaledSize, which both the Bullet shape
 * and the nearest-point query use, so the two agree.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/core/Transform.h"

namespace engine {

void CapsuleCollider::setCenter(Vec3 center) {
    center_ = center;
    shapeChanged();
}

void CapsuleCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = height;
    shapeChanged();
}

// Radius 0.5 and height 2 at scale (1, 2, 3) give radius 1.5 and a straight part of 4 - 3 = 1.
// Where the caps leave no room for it, it is 0 and the shape is a sphere.
CapsuleCollider::Size CapsuleCollider::scaledSize(Vec3 scale) const {
    float radius = std::abs(radius_) * std::max(std::abs(scale.x), std::abs(scale.z));
    float height = std::abs(height_ * scale.y);
    return {radius, std::max(0.0f, height - 2 * radius)};
}

Vec3 CapsuleCollider::closestPoint(Vec3 point) const {
    Size size = scaledSize(transform().lossyScale());
    Vec3 middle = worldCenter();
    Quat rotation = transform().rotation();
    Vec3 local = rotation.inverse() * (point - middle);
    float half = size.cylinder * 0.5f;
    Vec3 axisPoint = middle + rotation * Vec3{0, std::clamp(local.y, -half, half), 0};
    Vec3 offset = point - axisPoint;
    float length = offset.length();
    // Also catches a point on the axis, where the division below would be by zero.
    if (length <= size.radius) return point;
    return axisPoint + offset * (size.radius / length);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::buildShape(Vec3 scale) const {
    Size size = scaledSize(scale);
    return std::make_unique<btCapsuleShape>(size.radius, size.cylinder);
}

}  // namespace engine
