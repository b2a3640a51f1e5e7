/*
 * Ties two rigid bodies together with a Bullet cone-twist constraint. Enabling and disabling only
 * sign the joint on and off with the PhysicsWorld, which calls connect() and disconnect() to make
 * and drop the constraint.
 */
#include "engine/physics/CharacterJoint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Defined here, like the destructor, because the unique_ptr member needs the full
// btConeTwistConstraint type, which the header only declares.
CharacterJoint::CharacterJoint() = default;

CharacterJoint::~CharacterJoint() = default;

void CharacterJoint::onEnable() {
    runtime().system<PhysicsWorld>().addJoint(*this);
}

void CharacterJoint::onDisable() {
    runtime().system<PhysicsWorld>().removeJoint(*this);
}

Rigidbody* CharacterJoint::ownBody() const {
    return object().getComponent<Rigidbody>();
}

bool CharacterJoint::joins(const Rigidbody& body) const {
    return connectedBody.get() == &body || ownBody() == &body;
}

// Bullet's cone turns about the frames' x axes: each body's frame puts x along the limb at the
// anchor, the connected body's frame where the limb's is now.
btConeTwistConstraint* CharacterJoint::connect() {
    Rigidbody* own = ownBody();
    Rigidbody* other = connectedBody.get();
    if (!own || !other || own == other || !own->inPhysics() || !other->inPhysics()) return nullptr;
    // An axis near zero gives no direction to turn to, so the frame then keeps the body's own
    // axes.
    const btVector3 along = toBullet(axis.normalized());
    const btQuaternion turn = along.fuzzyZero() ? btQuaternion::getIdentity()
                                                : shortestArcQuat(btVector3(1, 0, 0), along);
    const btTransform ownFrame(turn, toBullet(anchor));
    // Takes the limb's frame to world space and from there into the other body's space, so both
    // frames coincide now and the present pose is the rest. Without rotation, a limb at (0, 2, 0)
    // with anchor (0, 1, 0) and a body at (0, 1, 0) give an origin of (0, 2, 0).
    const btTransform otherFrame =
        other->body().getWorldTransform().inverse() * own->body().getWorldTransform() * ownFrame;
    constraint_ =
        std::make_unique<btConeTwistConstraint>(own->body(), other->body(), ownFrame, otherFrame);
    const float swing = swingLimit * kDegToRad;
    // Equal swing spans make the cone round.
    constraint_->setLimit(swing, swing, twistLimit * kDegToRad);
    return constraint_.get();
}

// Bullet's world holds plain pointers to constraints, so it must have let go of this one before.
void CharacterJoint::disconnect() {
    constraint_.reset();
}

}  // namespace engine
