#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// An upright capsule (along the object's y axis): `height` is the full height including both
// caps, never less than twice the radius. The y scale scales the height, the larger of the x and
// z scales the radius.
class CapsuleCollider : public Collider {
public:
    explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, Vec3 center = {})
        : radius_(radius), height_(height), center_(center) {}

    Vec3 center() const override { return center_; }
    void setCenter(Vec3 center);
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    Vec3 closestPoint(Vec3 point) const override;

protected:
    std::unique_ptr<btCollisionShape> buildShape(Vec3 scale) const override;
    bool roundAboutUp() const override { return center_.x == 0 && center_.z == 0; }

private:
    struct Size {
        float radius;
        float cylinder;  // length of the straight part between the caps
    };
    Size scaledSize(Vec3 scale) const;

    float radius_;
    float height_;
    Vec3 center_;
};

}  // namespace engine
