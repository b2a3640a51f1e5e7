#pragma once

#include <memory>

#include "engine/core/HeightField.h"
#include "engine/physics/Collider.h"

namespace engine {

// Static ground shaped by a height field in the object's local space (sample (0, 0) at the
// object's origin), on Bullet's height-field shape. It never moves with a Rigidbody.
class HeightFieldCollider : public Collider {
public:
    explicit HeightFieldCollider(std::shared_ptr<const HeightField> field)
        : field_(std::move(field)) {}

    const HeightField& field() const { return *field_; }
    // The point of the surface straight above or below `point`, clamped to the field's extent.
    Vec3 closestPoint(Vec3 point) const override;

protected:
    std::unique_ptr<btCollisionShape> buildShape(Vec3 scale) const override;
    Vec3 center() const override;
    bool canMoveWithBody() const override { return false; }

private:
    // Bullet's shape reads the heights in place: the collider keeps them alive.
    std::shared_ptr<const HeightField> field_;
};

}  // namespace engine
