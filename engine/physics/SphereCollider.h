#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere of `radius` centred on `center`; the object's largest scale axis scales the radius.
class SphereCollider : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, Vec3 center = {})
        : radius_(radius), center_(center) {}

    Vec3 center() const override { return center_; }
    void setCenter(Vec3 center);
    float radius() const { return radius_; }
    void setRadius(float radius);
    Vec3 closestPoint(Vec3 point) const override;

protected:
    std::unique_ptr<btCollisionShape> buildShape(Vec3 scale) const override;

private:
    float radius_;
    Vec3 center_;
};

}  // namespace engine
