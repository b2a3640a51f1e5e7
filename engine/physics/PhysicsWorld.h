#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TriggerTracker.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
class btSphereShape;

namespace engine {

class CharacterJoint;
class Collider;
class Rigidbody;
class Runtime;
class Transform;

// The runtime's 3D physics on Bullet: runtime.system<PhysicsWorld>(). Every frame it pushes
// moved transforms to Bullet, runs fixed steps of kFixedDeltaTime on the scaled frame time
// (at most kMaxStepsPerFrame, a longer backlog is dropped), writes the bodies' placements back
// to their transforms and then delivers the trigger entries of those steps.
//
// Queries see the transforms as they are when called: whatever moved since the last query is
// pushed first. Disabled colliders and inactive objects are not in the world.
class PhysicsWorld : public FrameSystem {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr int kMaxStepsPerFrame = 5;
    // Longer rays (including an infinite maximum distance) are cut to this many metres.
    static constexpr float kMaxRayDistance = 10000.0f;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(Runtime& runtime);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    void advance(float deltaTime) override;
    // Seconds of simulated time per physics step.
    float fixedDeltaTime() const { return kFixedDeltaTime; }
    // Metres per second squared; (0, -9.81, 0) unless set.
    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 gravity);

    // Every collider the ray meets within `maxDistance`, nearest first, one hit per collider.
    // A ray that starts inside a collider does not hit that collider. A zero direction hits
    // nothing.
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                       LayerMask mask = LayerMask::defaultRaycastLayers(),
                                       bool includeTriggers = true);
    // raycastAll into `hits` (emptied first), for a caller that keeps the buffer from shot to
    // shot and so casts without allocating.
    void raycastAllInto(std::vector<RaycastHit>& hits, Vec3 origin, Vec3 direction,
                        float maxDistance = kInfinity,
                        LayerMask mask = LayerMask::defaultRaycastLayers(),
                        bool includeTriggers = true);
    // The nearest hit of raycastAll.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                      LayerMask mask = LayerMask::defaultRaycastLayers(),
                                      bool includeTriggers = true);
    // The nearest hit of raycastAll on a collider that `seeThrough` does not accept (a shooter's
    // own parts, say): the same hit as the first such one of raycastAll, but the cast looks no
    // farther than it, which a long ray through a crowd makes much cheaper.
    std::optional<RaycastHit> raycastPast(Vec3 origin, Vec3 direction, float maxDistance,
                                          const std::function<bool(const Collider&)>& seeThrough,
                                          LayerMask mask = LayerMask::defaultRaycastLayers(),
                                          bool includeTriggers = true);
    // The nearest hit on the segment from `from` to `to`; empty when nothing blocks it.
    std::optional<RaycastHit> linecast(Vec3 from, Vec3 to,
                                       LayerMask mask = LayerMask::defaultRaycastLayers(),
                                       bool includeTriggers = true);
    // The colliders touching the sphere, each once. Valid for the frame, like RaycastHit.
    std::vector<Collider*> overlapSphere(Vec3 center, float radius,
                                         LayerMask mask = LayerMask::everything(),
                                         bool includeTriggers = true);

    // Pushes transforms that moved since the last push; queries and advance() call it.
    void syncTransforms();
    // The Bullet world itself, for benchmarks and diagnostics; call syncTransforms() first.
    btDiscreteDynamicsWorld& bulletWorld() { return *world_; }

    // Called by Collider and Rigidbody from their enable and disable hooks and their setters.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void refreshCollider(Collider& collider);
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    void refreshBody(Rigidbody& body);
    // Called by CharacterJoint from its enable and disable hooks.
    void addJoint(CharacterJoint& joint);
    void removeJoint(CharacterJoint& joint);

private:
    void watch(Collider& collider);
    void unwatch(Collider& collider);
    void attach(Collider& collider);
    void detach(Collider& collider);
    Rigidbody* bodyFor(const Collider& collider) const;
    void insertBody(Rigidbody& body);
    void rebuildBody(Rigidbody& body);
    void pushColliders();
    void gatherMovedColliders();
    void pushCollider(Collider& collider);
    void connectJoints();
    void disconnectJoints(const Rigidbody& body);
    void step();
    void writeBack();
    void deliverTriggerEntries();
    void notifyTrigger(const Ref<Collider>& receiver, const Ref<Collider>& other);
    RaycastHit makeHit(Vec3 origin, Vec3 direction, float length, Collider& collider,
                       float fraction, Vec3 normal) const;

    Runtime& runtime_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btSphereShape> probeShape_;
    std::unique_ptr<btCollisionObject> probe_;
    // The ray tests' hit buffer, kept between queries.
    struct RayScratch;
    std::unique_ptr<RayScratch> rayScratch_;
    TriggerTracker triggers_;
    std::vector<Collider*> colliders_;  // in the order they joined
    std::uint64_t syncs_ = 0;
    // Scratch of pushColliders, kept so a sync allocates nothing.
    std::vector<Transform*> moved_;
    std::vector<Transform*> walk_;
    std::vector<Collider*> movedColliders_;
    std::vector<Rigidbody*> bodies_;
    // Enabled joints: those holding their bodies, and those waiting for both bodies to be in
    // the world (each frame's advance tries them again).
    std::vector<CharacterJoint*> joints_;
    std::vector<CharacterJoint*> waitingJoints_;
    Vec3 gravity_{0, -9.81f, 0};
    double accumulated_ = 0;
    std::uint64_t syncedVersion_ = std::numeric_limits<std::uint64_t>::max();
};

}  // namespace engine
