/*
 * Keeps one Bullet body in step with a component's settings and its transform. Setters store their
 * value first and touch Bullet only while a body exists, so settings made earlier take effect when
 * build() creates it, or in applyGravity() for gravity; forces are not stored. pushPlacement()
 * carries moves made by code into Bullet and writeBack() carries simulated ones out, with the last
 * written placement shared between them to tell the two apart. build() must have run before the
 * private helpers that use the body.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <limits>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionOwner.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Keeps the mass above zero, because Bullet treats a body of mass 0 as immovable.
constexpr float kMinimumMass = 1e-7f;
}  // namespace

Rigidbody::Rigidbody(float mass) : mass_(std::max(mass, kMinimumMass)) {}

// Defined here, where the Bullet types held by the unique_ptr members are complete.
Rigidbody::~Rigidbody() = default;

void Rigidbody::onEnable() {
    runtime().system<PhysicsWorld>().addBody(*this);
}

void Rigidbody::onDisable() {
    runtime().system<PhysicsWorld>().removeBody(*this);
}

void Rigidbody::setMass(float mass) {
    mass_ = std::max(mass, kMinimumMass);
    if (body_) runtime().system<PhysicsWorld>().refreshBody(*this);
}

Vec3 Rigidbody::velocity() const {
    // While a body exists Bullet's value counts; velocity_ may lag behind it until dropBody()
    // copies it back.
    return body_ ? fromBullet(body_->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(Vec3 velocity) {
    velocity_ = velocity;
    if (!body_) return;
    body_->setLinearVelocity(toBullet(velocity));
    // A sleeping body is not integrated, so it has to be woken for the new velocity to show.
    body_->activate(true);
}

void Rigidbody::setUseGravity(bool use) {
    if (use == useGravity_) return;
    useGravity_ = use;
    if (body_) applyGravity(runtime().system<PhysicsWorld>().gravity());
}

void Rigidbody::setIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    if (body_) runtime().system<PhysicsWorld>().refreshBody(*this);
}

void Rigidbody::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!body_) return;
    body_->setAngularFactor(freeze ? 0.0f : 1.0f);
    // A zero angular factor stops later torques and impulses from turning the body but leaves its
    // present spin, which has to be cleared separately.
    if (freeze) body_->setAngularVelocity(btVector3(0, 0, 0));
}

void Rigidbody::setDamping(float linear, float angular) {
    linearDamping_ = std::clamp(linear, 0.0f, 1.0f);
    angularDamping_ = std::clamp(angular, 0.0f, 1.0f);
    if (body_) body_->setDamping(linearDamping_, angularDamping_);
}

void Rigidbody::setFriction(float friction) {
    friction_ = std::max(friction, 0.0f);
    if (body_) body_->setFriction(friction_);
}

void Rigidbody::setContinuousCollision(bool on) {
    continuous_ = on;
    if (body_) runtime().system<PhysicsWorld>().refreshBody(*this);
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (!body_ || isKinematic_) return;
    body_->activate(true);
    switch (mode) {
        case ForceMode::Force:
            body_->applyCentralForce(toBullet(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides the force by the mass again: 3 m/s² on a 2 kg body is passed as 6 N
            // and yields 3 m/s².
            body_->applyCentralForce(toBullet(force * mass_));
            break;
        case ForceMode::Impulse:
            body_->applyCentralImpulse(toBullet(force));
            break;
        case ForceMode::VelocityChange:
            body_->setLinearVelocity(body_->getLinearVelocity() + toBullet(force));
            break;
    }
}

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
    if (!body_ || isKinematic_) return;
    body_->activate(true);
    // Bullet takes the point of attack relative to the centre of mass, in world axes.
    btVector3 arm = toBullet(position) - body_->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            body_->applyForce(toBullet(force), arm);
            break;
        case ForceMode::Acceleration:
            body_->applyForce(toBullet(force * mass_), arm);
            break;
        case ForceMode::Impulse:
            body_->applyImpulse(toBullet(force), arm);
            break;
        case ForceMode::VelocityChange:
            // Scaled by the mass so that the centre gains exactly `force` in velocity, while the
            // arm still adds spin.
            body_->applyImpulse(toBullet(force * mass_), arm);
            break;
    }
}

void Rigidbody::addExplosionForce(float force, Vec3 center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!body_ || isKinematic_) return;
    // With radius 5 and the nearest part 2 m away the falloff is 0.6, so a force of 100 pushes
    // with 60. At or beyond the radius it is 0 or less and the body is left alone.
    float falloff = radius > 0 ? 1 - distanceToParts(center) / radius : 1;
    if (falloff <= 0) return;
    // Only the direction uses the lowered centre; the falloff above is measured from the real one.
    Vec3 blast = center - Vec3{0, upwardsModifier, 0};
    Vec3 direction = (fromBullet(body_->getCenterOfMassPosition()) - blast).normalized();
    addForce(direction * (force * falloff), mode);
}

float Rigidbody::distanceToParts(Vec3 point) const {
    // A body without colliders is measured as a point at its centre of mass.
    if (parts_.empty()) return distance(point, fromBullet(body_->getCenterOfMassPosition()));
    float nearest = std::numeric_limits<float>::max();
    for (const Collider* part : parts_) {
        nearest = std::min(nearest, distance(point, part->closestPoint(point)));
    }
    return nearest;
}

// Creates the body on the first call; later calls swap shape and mass on the same btRigidBody,
// which keeps its velocity, placement and owner.
void Rigidbody::build() {
    auto compound = std::make_unique<btCompoundShape>();
    for (Collider* part : parts_) {
        btTransform offset(btQuaternion::getIdentity(), toBullet(part->scaledCenter()));
        // The compound stores a plain pointer to the collider's shape, so that shape must outlive
        // its use here.
        compound->addChildShape(offset, &part->shape());
    }
    // Mass 0 is what Bullet expects of a kinematic body; mass_ keeps the real value for the switch
    // back.
    float mass = isKinematic_ ? 0.0f : mass_;
    btVector3 inertia(0, 0, 0);
    if (mass > 0 && !parts_.empty()) compound->calculateLocalInertia(mass, inertia);
    if (!body_) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
        body_ = std::make_unique<btRigidBody>(info);
        setOwner(*body_, *this);
        body_->setLinearVelocity(toBullet(velocity_));
        // Recorded as already written, so that the next pushPlacement() does not take the starting
        // placement for a move.
        writtenPosition_ = transform().position();
        writtenRotation_ = transform().rotation();
        // Both, or Bullet takes the first step for a move from the origin.
        body_->setWorldTransform(toBullet(writtenPosition_, writtenRotation_));
        body_->setInterpolationWorldTransform(body_->getWorldTransform());
    } else {
        body_->setCollisionShape(compound.get());
        body_->setMassProps(mass, inertia);
    }
    // The old compound is freed only here, after the body has been pointed at the new one.
    compound_ = std::move(compound);
    body_->setAngularFactor(freezeRotation_ ? 0.0f : 1.0f);
    body_->setDamping(linearDamping_, angularDamping_);
    sweepIfContinuous();
    body_->setFriction(friction_);
    int flags = body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    body_->setCollisionFlags(isKinematic_ ? flags | btCollisionObject::CF_KINEMATIC_OBJECT : flags);
    // Forced, because setActivationState() would not leave DISABLE_DEACTIVATION when a kinematic
    // body becomes dynamic again.
    body_->forceActivationState(isKinematic_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body_->updateInertiaTensor();
}

// Bullet sweeps a sphere that fits inside the shape once the body moves farther in a step than
// that sphere is wide.
void Rigidbody::sweepIfContinuous() {
    // Stays 0 when sweeping is off or there are no parts; a threshold of 0 turns Bullet's sweep
    // off.
    float inner = 0;
    if (continuous_ && !parts_.empty()) {
        btVector3 low;
        btVector3 high;
        compound_->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 half = (high - low) * 0.5f;
        // Half the thinnest side of the bounds: a box of 0.2 x 1 x 0.6 m gives about 0.1, so steps
        // longer than 0.1 m are swept with a sphere of radius 0.08.
        inner = std::min({half.x(), half.y(), half.z()});
    }
    body_->setCcdMotionThreshold(inner);
    body_->setCcdSweptSphereRadius(inner * 0.8f);
}

void Rigidbody::dropBody() {
    // Saved before the body goes, so that velocity() still answers and a later build() starts with
    // it.
    velocity_ = fromBullet(body_->getLinearVelocity());
    body_.reset();
    compound_.reset();
}

void Rigidbody::applyGravity(Vec3 worldGravity) {
    // Without the flag, the Bullet world would overwrite the body's own gravity when the body is
    // added or the world's gravity changes.
    int flags = body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    body_->setFlags(useGravity_ ? flags : flags | BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(toBullet(useGravity_ ? worldGravity : Vec3{}));
    body_->activate(true);
}

void Rigidbody::pushPlacement() {
    Vec3 position = transform().position();
    Quat rotation = transform().rotation();
    // An unchanged transform must not reach Bullet, or it would wake a resting body on each call.
    if (position == writtenPosition_ && rotation == writtenRotation_) return;
    writtenPosition_ = position;
    writtenRotation_ = rotation;
    btTransform placement = toBullet(position, rotation);
    body_->setWorldTransform(placement);
    // For a dynamic body both transforms jump together, so the teleport does not count as motion.
    // A kinematic body keeps the old interpolation transform, since Bullet derives its velocity
    // from the difference and uses that to push others.
    if (!isKinematic_) {
        body_->setInterpolationWorldTransform(placement);
        body_->activate(true);
    }
}

void Rigidbody::writeBack() {
    // A kinematic body follows the transform, not the reverse, and a sleeping one has not moved.
    if (isKinematic_ || !body_->isActive()) return;
    const btTransform& placement = body_->getWorldTransform();
    transform().setPosition(fromBullet(placement.getOrigin()));
    transform().setRotation(fromBullet(placement.getRotation()));
    // Read back from the transform rather than taken from Bullet, so that rounding on the way
    // through it does not look like a move by code in pushPlacement().
    writtenPosition_ = transform().position();
    writtenRotation_ = transform().rotation();
}

}  // namespace engine
