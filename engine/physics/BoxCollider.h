#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` (metres, before the object's scale) centred on `center` in the object's space.
class BoxCollider : public Collider {
public:
    explicit BoxCollider(Vec3 size = Vec3::one(), Vec3 center = {})
        : size_(size), center_(center) {}

    Vec3 center() const override { return center_; }
    void setCenter(Vec3 center);
    Vec3 size() const { return size_; }
    void setSize(Vec3 size);
    Vec3 closestPoint(Vec3 point) const override;

protected:
    std::unique_ptr<btCollisionShape> buildShape(Vec3 scale) const override;

private:
    Vec3 halfExtents() const;

    Vec3 size_;
    Vec3 center_;
};

}  // namespace engine
