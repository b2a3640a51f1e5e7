#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionObject;
class btCollisionShape;
class btCollisionWorld;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Base of the collider shapes. A collider takes part in physics while it is active and enabled;
// its layer is its object's layer. A non-trigger collider on an object with an enabled Rigidbody
// moves with that body; every other collider is static and follows its object's transform.
//
// A trigger reports an entry when a pair starts touching in which something moves: a rigid
// body, or a collider (or the trigger) whose object was moved after it joined physics. Level
// geometry that merely overlaps a trigger from the start reports nothing.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    void onEnable() override;
    void onDisable() override;

    // A trigger reports entries through onTriggerEnter instead of blocking bodies.
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    // The enabled Rigidbody on this collider's object, or nullptr.
    Rigidbody* attachedRigidbody() const;
    // The point of the collider nearest to `point` (world space); `point` itself when inside.
    virtual Vec3 closestPoint(Vec3 point) const = 0;
    // The shape's centre in world space.
    Vec3 worldCenter() const;
    bool inPhysics() const { return registered_; }

protected:
    // The shape in the collider's own frame (centred on center()), with the object's scale baked
    // in.
    virtual std::unique_ptr<btCollisionShape> buildShape(Vec3 scale) const = 0;
    // Offset of the shape from the object's origin, in the object's unscaled local space.
    virtual Vec3 center() const { return {}; }
    // Concave shapes stay static even on an object with a Rigidbody.
    virtual bool canMoveWithBody() const { return true; }
    // True when turning the object about its own y axis leaves the shape where it was (a shape
    // round about that axis, centred on it).
    virtual bool roundAboutUp() const { return false; }
    // Setters of the shape's values call this so the world rebuilds the shape.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class TriggerTracker;

    // Used by PhysicsWorld.
    void rebuildShape();
    bool scaleChanged() const;
    btCollisionShape& shape() const { return *shape_; }
    Vec3 scaledCenter() const;
    btCollisionObject& makeStatic();
    void dropStatic();
    btCollisionObject* staticObject() const { return static_.get(); }
    // Moves the static object to the transform's placement; true when it moved.
    bool pushPlacement();

    bool isTrigger_ = false;
    bool registered_ = false;
    std::uint64_t gatheredIn_ = 0;         // the last sync that queued it for a push
    Collider* nextOnTransform_ = nullptr;  // the next collider watching the same transform
    bool moved_ = false;                   // its object moved after it joined physics
    Ref<Rigidbody> body_;                  // set while this collider is a part of the body
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> static_;
    Vec3 builtScale_;
    Vec3 pushedPosition_;
    Quat pushedRotation_;
};

}  // namespace engine
