/*
 * Gives a box its Bullet shape and its nearest-point query, both worked out from the size times
 * the object's scale, and has the shape rebuilt when a value changes.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"

namespace engine {

namespace {
Vec3 absolute(Vec3 v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}
}  // namespace

void BoxCollider::setCenter(Vec3 center) {
    center_ = center;
    shapeChanged();
}

void BoxCollider::setSize(Vec3 size) {
    size_ = size;
    shapeChanged();
}

// The sign of a mirroring scale is dropped: size 2 at scale -3 gives a half extent of 3, as
// std::clamp needs low <= high.
Vec3 BoxCollider::halfExtents() const {
    return absolute(scale(size_, transform().lossyScale())) * 0.5f;
}

Vec3 BoxCollider::closestPoint(Vec3 point) const {
    Vec3 middle = worldCenter();
    Quat rotation = transform().rotation();
    // In the box's own frame a clamp per axis finds the nearest point and leaves a point inside as
    // it is.
    Vec3 local = rotation.inverse() * (point - middle);
    Vec3 half = halfExtents();
    Vec3 clamped{std::clamp(local.x, -half.x, half.x), std::clamp(local.y, -half.y, half.y),
                 std::clamp(local.z, -half.z, half.z)};
    return middle + rotation * clamped;
}

std::unique_ptr<btCollisionShape> BoxCollider::buildShape(Vec3 objectScale) const {
    Vec3 half = absolute(scale(size_, objectScale)) * 0.5f;
    auto box = std::make_unique<btBoxShape>(toBullet(half));
    // Bullet rounds box edges by the margin; keep it well inside thin boxes.
    float thinnest = std::min({half.x, half.y, half.z});
    box->setMargin(std::min(box->getMargin(), thinnest * 0.5f));
    return box;
}

}  // namespace engine
