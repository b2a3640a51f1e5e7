#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCompoundShape;
class btRigidBody;

namespace engine {

class Collider;

// How a force given to a Rigidbody acts.
enum class ForceMode {
    Force,           // newtons, spread over the next physics step
    Acceleration,    // metres per second squared over the next step, whatever the mass
    Impulse,         // newton-seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
};

// Makes its object a simulated body while active and enabled: the physics step moves the
// object and writes its placement back after the step. The non-trigger colliders on the same
// object give the body its shape; colliders on child objects stay separate (static, following
// their transforms). Moving the object by code teleports the body and keeps its velocity.
class Rigidbody : public Component {
public:
    explicit Rigidbody(float mass = 1.0f);
    ~Rigidbody() override;

    void onEnable() override;
    void onDisable() override;

    // Kilograms; values below 1e-7 are raised to it.
    float mass() const { return mass_; }
    void setMass(float mass);
    // Metres per second, world space.
    Vec3 velocity() const;
    void setVelocity(Vec3 velocity);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    // A kinematic body follows its transform and pushes others; forces do not move it.
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool kinematic);
    // Shares of the velocity and of the spin lost each second (0-1), as air and friction slow a
    // falling limb so that it comes to rest.
    void setDamping(float linear, float angular);
    // How much the body grips what it slides on: 0 slides freely; the ground grips at 0.5 and
    // two surfaces grip as the product of theirs. 0.5 unless set.
    void setFriction(float friction);
    // Tests the body's path through each step, not only where it ends, so that a thin or small
    // body falling fast (a limb, a dropped gun) cannot pass through the ground between steps.
    void setContinuousCollision(bool on);
    // Keeps the body upright (walkers): contacts and off-centre forces no longer turn it.
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);

    // Forces are ignored while the body is kinematic or not in the physics world.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // Also turns the body when `position` (world space) is off its centre of mass.
    void addForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
    // Pushes the body away from a blast at `center`: `force` at the centre, falling linearly to
    // zero at `radius` (distance measured to the nearest point of the body's colliders; a radius
    // of 0 or less gives the full force everywhere). The push points from `center` lowered by
    // `upwardsModifier` metres towards the body's centre, so a positive modifier throws bodies
    // upwards. Given as an impulse unless `mode` says otherwise.
    void addExplosionForce(float force, Vec3 center, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Impulse);

    bool inPhysics() const { return body_ != nullptr; }
    // The colliders that make up the body's shape, in the order they joined.
    const std::vector<Collider*>& parts() const { return parts_; }

private:
    friend class CharacterJoint;
    friend class PhysicsWorld;

    // Used by PhysicsWorld.
    void build();
    btRigidBody& body() const { return *body_; }
    void dropBody();
    void sweepIfContinuous();
    void applyGravity(Vec3 worldGravity);
    void pushPlacement();
    void writeBack();
    float distanceToParts(Vec3 point) const;

    float mass_;
    Vec3 velocity_;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool freezeRotation_ = false;
    bool continuous_ = false;
    float friction_ = 0.5f;
    float linearDamping_ = 0;
    float angularDamping_ = 0;
    std::vector<Collider*> parts_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    Vec3 writtenPosition_;
    Quat writtenRotation_;
};

}  // namespace engine
