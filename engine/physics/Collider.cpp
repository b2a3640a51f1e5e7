/*
 * Keeps a collider's Bullet shape and, for one that doesn't move with a body, its static collision
 * object in step with the object's transform. Setters go through shapeChanged() to the
 * PhysicsWorld. rebuildShape() has to run before makeStatic(), which uses the shape and its scale,
 * and pushPlacement() needs the static object that makeStatic() made.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CollisionOwner.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() = default;

void Collider::onEnable() {
    runtime().system<PhysicsWorld>().addCollider(*this);
}

void Collider::onDisable() {
    runtime().system<PhysicsWorld>().removeCollider(*this);
}

void Collider::setIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    Rigidbody* body = object().getComponent<Rigidbody>();
    return body && body->inPhysics() ? body : nullptr;
}

Vec3 Collider::worldCenter() const {
    return transform().transformPoint(center());
}

void Collider::shapeChanged() {
    // Outside physics there is nothing to refresh, so a setter then just stores its value.
    if (registered_) runtime().system<PhysicsWorld>().refreshCollider(*this);
}

// The scale is recorded with the shape so that scaledCenter() and scaleChanged() go by the scale
// the shape was built with. A static object made earlier still points at the shape freed here, so
// it needs the new one before Bullet uses it again.
void Collider::rebuildShape() {
    builtScale_ = transform().lossyScale();
    shape_ = buildShape(builtScale_);
}

bool Collider::scaleChanged() const {
    return transform().lossyScale() != builtScale_;
}

Vec3 Collider::scaledCenter() const {
    return scale(builtScale_, center());
}

btCollisionObject& Collider::makeStatic() {
    static_ = std::make_unique<btCollisionObject>();
    static_->setCollisionShape(shape_.get());
    setOwner(*static_, *this);
    if (isTrigger_) {
        // Added to the flags already set: Bullet still finds the contacts but doesn't push bodies
        // apart.
        static_->setCollisionFlags(static_->getCollisionFlags() |
                                   btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    // Remembered so that the first pushPlacement() doesn't take joining physics for a move.
    pushedPosition_ = transform().position();
    pushedRotation_ = transform().rotation();
    // The centre offset turns with the object: at (5, 0, 0) with a scaled centre of (1, 0, 0),
    // half a turn about y puts the shape at (4, 0, 0).
    static_->setWorldTransform(
        toBullet(pushedPosition_ + pushedRotation_ * scaledCenter(), pushedRotation_));
    return *static_;
}

// Bullet's world must no longer hold the object, as it keeps only a plain pointer to it.
void Collider::dropStatic() {
    static_.reset();
}

bool Collider::pushPlacement() {
    Vec3 position = transform().position();
    Quat rotation = transform().rotation();
    if (position == pushedPosition_ && rotation == pushedRotation_) return false;
    // A soldier turning where it stands: Bullet keeps the rotation it has, the same shape.
    if (position == pushedPosition_ && roundAboutUp() &&
        rotation * Vec3::up() == pushedRotation_ * Vec3::up()) {
        // pushedRotation_ stays as it is, so later calls still compare with the rotation Bullet
        // has, and the turn doesn't count as a move.
        return false;
    }
    pushedPosition_ = position;
    pushedRotation_ = rotation;
    moved_ = true;
    static_->setWorldTransform(toBullet(position + rotation * scaledCenter(), rotation));
    return true;
}

}  // namespace engine
