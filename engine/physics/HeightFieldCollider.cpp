/*
 * Gives a height field its place in the physics world: a Bullet shape, that shape's local centre,
 * and a closest point on the ground. The three read the same field and must agree on its extents.
 */
#include "engine/physics/HeightFieldCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"

namespace engine {

Vec3 HeightFieldCollider::center() const {
    // Bullet centres its shape on the middle of the grid and of the height range.
    return {field_->width() / 2, (field_->minHeight() + field_->maxHeight()) / 2,
            field_->depth() / 2};
}

Vec3 HeightFieldCollider::closestPoint(Vec3 point) const {
    // The height of `point` plays no part: "straight above or below" runs along the object's own y
    // axis.
    const Vec3 local = transform().inverseTransformPoint(point);
    const float x = std::clamp(local.x, 0.0f, field_->width());
    const float z = std::clamp(local.z, 0.0f, field_->depth());
    return transform().transformPoint({x, field_->heightAt(x, z), z});
}

std::unique_ptr<btCollisionShape> HeightFieldCollider::buildShape(Vec3 objectScale) const {
    constexpr int kUpAxis = 1;
    auto shape = std::make_unique<btHeightfieldTerrainShape>(
        field_->columns(), field_->rows(), field_->heights().data(), field_->minHeight(),
        field_->maxHeight(), kUpAxis, false);
    // The shape is built with samples one unit apart, so x and z also take the cell size: object
    // scale 3 with cell 2 gives 6.
    shape->setLocalScaling(toBullet(scale(objectScale, {field_->cell(), 1, field_->cell()})));
    return shape;
}

}  // namespace engine
