/*
 * Keeps a Bullet world in step with the engine's transforms and answers ray and sphere queries
 * against it. In a frame, advance() pushes moved transforms, connects waiting joints, runs fixed
 * steps while gathering trigger contacts, writes the bodies back and delivers the trigger entries
 * last. A registered collider is either a static Bullet object of its own or a part of a body's
 * compound shape; attach() makes that choice and detach() undoes it. Queries push moved transforms
 * first, and the version check in syncTransforms() makes that cheap when nothing moved.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Object.h"
#include "engine/core/Prefetch.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeInternals.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RayHitCollector.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereOverlapCollector.h"

namespace engine {

namespace {
// Broadphase groups: static solids never need testing against each other, kinematic bodies
// neither against static solids; triggers see everything that is not a trigger.
constexpr int kSolidGroup = 1 << 6;
constexpr int kTriggerGroup = 1 << 7;
constexpr int kBodyGroup = 1 << 8;
constexpr int kKinematicGroup = 1 << 9;
constexpr int kSolidMask = kTriggerGroup | kBodyGroup;
constexpr int kTriggerMask = kSolidGroup | kBodyGroup | kKinematicGroup;
constexpr int kBodyMask = kSolidGroup | kTriggerGroup | kBodyGroup | kKinematicGroup;
// Bullet tests a pair only when each side's mask holds the other's group, so a change here needs
// its counterpart in the other masks.
constexpr int kKinematicMask = kTriggerGroup | kBodyGroup;
// Lets frame times that are sums of the step (3 x 1/150 s) count as whole steps.
constexpr double kStepTolerance = 1e-7;

// Counts ancestors: a root has depth 0, its child 1.
int depthOf(const Transform& transform) {
    int depth = 0;
    for (const Transform* t = transform.parent(); t; t = t->parent()) ++depth;
    return depth;
}
}  // namespace

// Each new collector empties this buffer, so the hits last only until the next cast. A
// `seeThrough` predicate must therefore not cast rays in the same world.
struct PhysicsWorld::RayScratch {
    std::vector<RayHitCollector::Hit> hits;
};

// The order of the members matters: the world holds raw pointers to the dispatcher, broadphase,
// solver and configuration, so it is created after them and, as members die in reverse, destroyed
// before them.
PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : runtime_(runtime),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get())),
      probeShape_(std::make_unique<btSphereShape>(1.0f)),
      probe_(std::make_unique<btCollisionObject>()),
      rayScratch_(std::make_unique<RayScratch>()) {
    world_->setGravity(toBullet(gravity_));
    // Static colliders sleep and are refreshed only when their object moves.
    world_->setForceUpdateAllAabbs(false);
    // The probe is not added to the world; it only carries a shape and a placement for
    // overlapSphere().
    probe_->setCollisionShape(probeShape_.get());
}

// Joints go first because their constraints point at bodies. Colliders go before bodies, so that
// removeBody() finds no parts to turn back into static objects. Each call erases its own entry,
// which ends the loops.
PhysicsWorld::~PhysicsWorld() {
    while (!joints_.empty()) removeJoint(*joints_.back());
    while (!colliders_.empty()) removeCollider(*colliders_.back());
    while (!bodies_.empty()) removeBody(*bodies_.back());
}

void PhysicsWorld::setGravity(Vec3 gravity) {
    gravity_ = gravity;
    world_->setGravity(toBullet(gravity));
    // Bullet's setGravity() passes the new value only to bodies that are awake, so each body is
    // told here as well.
    for (Rigidbody* body : bodies_) body->applyGravity(gravity);
}

void PhysicsWorld::advance(float deltaTime) {
    syncTransforms();
    if (!waitingJoints_.empty()) connectJoints();
    accumulated_ += deltaTime;
    int steps = 0;
    // A 0.05 s frame runs two steps and carries 0.01 s over; another such frame then has 0.06 s
    // and runs three.
    while (accumulated_ + kStepTolerance >= kFixedDeltaTime && steps < kMaxStepsPerFrame) {
        step();
        accumulated_ -= kFixedDeltaTime;
        ++steps;
    }
    // The tolerance can leave a tiny negative remainder, which is cleared. So is a backlog of a
    // whole step or more: a 0.25 s frame runs five steps and drops the remaining 0.15 s, while
    // 0.11 s keeps its last 0.01 s.
    if (accumulated_ >= kFixedDeltaTime || accumulated_ < 0) accumulated_ = 0;
    if (steps > 0) {
        writeBack();
        // Triggers and colliders on child objects are not parts of the body, so they have to
        // follow the written-back transforms before callbacks run.
        syncTransforms();
    }
    deliverTriggerEntries();
}

void PhysicsWorld::step() {
    // With 0 as the maximum of substeps Bullet advances by exactly the time given, without its own
    // accumulator; advance() does the counting.
    world_->stepSimulation(kFixedDeltaTime, 0, kFixedDeltaTime);
    // Read after each step, since an overlap may begin and end within one frame's steps.
    triggers_.collect(*dispatcher_);
}

void PhysicsWorld::writeBack() {
    // Parents first, so writing a parent never moves a child body that was already written.
    std::vector<Rigidbody*> order = bodies_;
    // The sort is stable, so bodies of equal depth keep the order in which they joined.
    std::stable_sort(order.begin(), order.end(), [](const Rigidbody* a, const Rigidbody* b) {
        return depthOf(a->transform()) < depthOf(b->transform());
    });
    for (Rigidbody* body : order) body->writeBack();
}

void PhysicsWorld::syncTransforms() {
    if (syncedVersion_ == runtime_.placementVersion()) return;
    // Colliders go before bodies: a changed scale can rebuild a body, which the loop below then
    // places.
    pushColliders();
    for (Rigidbody* body : bodies_) {
        body->pushPlacement();
        // Queries search the broadphase boxes, which Bullet would otherwise not refresh before its
        // next step.
        world_->updateSingleAabb(&body->body());
    }
    syncedVersion_ = runtime_.placementVersion();
}

// Only colliders on the transforms that moved since the last push, or below them, can be
// elsewhere; they are pushed in the order their transforms first moved, which a replay repeats.
void PhysicsWorld::pushColliders() {
    // The initial version means that nothing was pushed yet, so every collider is pushed. The list
    // of moves is still taken, though this first push does not use it.
    const bool first = syncedVersion_ == std::numeric_limits<std::uint64_t>::max();
    RuntimeInternals::takeWatchedMoves(runtime_, moved_);
    if (first) {
        for (Collider* collider : colliders_) pushCollider(*collider);
        return;
    }
    gatherMovedColliders();
    for (std::size_t i = 0, n = movedColliders_.size(); i < n; ++i) {
        if (i + kPrefetchAhead < n) prefetch(movedColliders_[i + kPrefetchAhead]);
        pushCollider(*movedColliders_[i]);
    }
}

void PhysicsWorld::gatherMovedColliders() {
    // The counter stamps the colliders of this sync. If a parent and its child both moved, the
    // child's subtree is walked twice, and the stamp keeps its colliders from being listed twice,
    // with no flags to reset.
    ++syncs_;
    movedColliders_.clear();
    for (std::size_t i = 0, n = moved_.size(); i < n; ++i) {
        if (i + kPrefetchAhead < n) prefetch(moved_[i + kPrefetchAhead]);
        walk_.assign(1, moved_[i]);
        while (!walk_.empty()) {
            Transform* at = walk_.back();
            walk_.pop_back();
            for (Collider* collider = static_cast<Collider*>(at->watcher()); collider;
                 collider = collider->nextOnTransform_) {
                if (collider->gatheredIn_ == syncs_) continue;
                collider->gatheredIn_ = syncs_;
                movedColliders_.push_back(collider);
            }
            // Looking at the children costs a cache miss each; skip it when none is watched.
            if (at->watchesInSubtree() == at->watchesHere()) continue;
            for (Transform* child : at->children()) {
                if (child->watchesInSubtree() > 0) walk_.push_back(child);
            }
        }
    }
}

void PhysicsWorld::pushCollider(Collider& collider) {
    // A new scale needs a new shape, hence the detach and attach. Otherwise a part of a body is
    // left alone, having no static object: it moves with its body, which syncTransforms() pushes.
    if (collider.scaleChanged()) {
        refreshCollider(collider);
    } else if (collider.staticObject() && collider.pushPlacement()) {
        world_->updateSingleAabb(collider.staticObject());
    }
}

void PhysicsWorld::deliverTriggerEntries() {
    for (const TriggerTracker::Entry& entry : triggers_.takeEntries()) {
        notifyTrigger(entry.trigger, entry.other);
        notifyTrigger(entry.other, entry.trigger);
    }
}

void PhysicsWorld::notifyTrigger(const Ref<Collider>& receiver, const Ref<Collider>& other) {
    // Checked for each delivery, because an earlier callback may have destroyed or disabled either
    // collider.
    if (!receiver || !other || !receiver->inPhysics() || !other->inPhysics()) return;
    for (Component* component : receiver->object().getComponents<Component>()) {
        RuntimeInternals::guarded(runtime_, *component, "onTriggerEnter",
                                  [&] { component->onTriggerEnter(*other.get()); });
    }
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 LayerMask mask, bool includeTriggers) {
    std::vector<RaycastHit> hits;
    raycastAllInto(hits, origin, direction, maxDistance, mask, includeTriggers);
    return hits;
}

void PhysicsWorld::raycastAllInto(std::vector<RaycastHit>& hits, Vec3 origin, Vec3 direction,
                                  float maxDistance, LayerMask mask, bool includeTriggers) {
    hits.clear();
    Vec3 unit = direction.normalized();
    // Written as a negated comparison so that a NaN distance is turned away too.
    if (unit == Vec3::zero() || !(maxDistance > 0)) return;
    // The end point must be finite, and the default distance is infinite.
    float length = std::min(maxDistance, kMaxRayDistance);
    syncTransforms();
    const btVector3 from = toBullet(origin);
    const btVector3 to = toBullet(origin + unit * length);
    RayHitCollector collector(from, to, mask, includeTriggers, false, rayScratch_->hits);
    world_->rayTest(from, to, collector);
    // Bullet reports hits in the order it tests objects, not by distance. Sorting also drops
    // repeats of a collider, keeping its nearest hit.
    collector.sortHits();
    for (const RayHitCollector::Hit& hit : rayScratch_->hits) {
        hits.push_back(
            makeHit(origin, unit, length, *hit.collider, hit.fraction, fromBullet(hit.normal)));
    }
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                LayerMask mask, bool includeTriggers) {
    // The empty function sees through nothing; the collector checks for it before calling.
    return raycastPast(origin, direction, maxDistance, {}, mask, includeTriggers);
}

std::optional<RaycastHit> PhysicsWorld::raycastPast(
    Vec3 origin, Vec3 direction, float maxDistance,
    const std::function<bool(const Collider&)>& seeThrough, LayerMask mask, bool includeTriggers) {
    Vec3 unit = direction.normalized();
    if (unit == Vec3::zero() || !(maxDistance > 0)) return std::nullopt;
    float length = std::min(maxDistance, kMaxRayDistance);
    syncTransforms();
    const btVector3 from = toBullet(origin);
    const btVector3 to = toBullet(origin + unit * length);
    // With `nearestOnly` set, each accepted hit shortens the ray, while a seen-through collider
    // leaves its length alone. A farther hit may still be recorded before a nearer one, so the
    // sort below is needed.
    RayHitCollector collector(from, to, mask, includeTriggers, true, rayScratch_->hits,
                              &seeThrough);
    world_->rayTest(from, to, collector);
    collector.sortHits();
    const std::vector<RayHitCollector::Hit>& hits = rayScratch_->hits;
    if (hits.empty()) return std::nullopt;
    const RayHitCollector::Hit& nearest = hits.front();
    return makeHit(origin, unit, length, *nearest.collider, nearest.fraction,
                   fromBullet(nearest.normal));
}

std::optional<RaycastHit> PhysicsWorld::linecast(Vec3 from, Vec3 to, LayerMask mask,
                                                 bool includeTriggers) {
    // Equal end points give a zero direction and so no hit; a segment beyond kMaxRayDistance is
    // cut like any other ray.
    return raycast(from, to - from, distance(from, to), mask, includeTriggers);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, LayerMask mask,
                                                   bool includeTriggers) {
    // Turns away negative and NaN radii; zero passes, and the probe shape then gets a tiny radius
    // while the collector receives the real one.
    if (!(radius >= 0)) return {};
    syncTransforms();
    probeShape_->setUnscaledRadius(std::max(radius, 1e-6f));
    probe_->setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(center)));
    btVector3 low;
    btVector3 high;
    probeShape_->getAabb(probe_->getWorldTransform(), low, high);
    SphereOverlapCollector collector(*world_, *probe_, center, radius, mask, includeTriggers);
    // The box test only finds candidates, objects whose boxes meet the sphere's box, and hands
    // them to the collector.
    broadphase_->aabbTest(low, high, collector);
    return collector.take();
}

RaycastHit PhysicsWorld::makeHit(Vec3 origin, Vec3 direction, float length, Collider& collider,
                                 float fraction, Vec3 normal) const {
    RaycastHit hit;
    // The fraction refers to the cut length, not to the caller's maximum: 0.25 on an infinite ray
    // is 2500 m. `direction` must be a unit vector for the point to fit.
    hit.distance = fraction * length;
    hit.point = origin + direction * hit.distance;
    hit.normal = normal.normalized();
    hit.collider = &collider;
    hit.transform = &collider.transform();
    hit.rigidbody = collider.attachedRigidbody();
    return hit;
}

void PhysicsWorld::addCollider(Collider& collider) {
    if (collider.registered_) return;
    collider.registered_ = true;
    colliders_.push_back(&collider);
    watch(collider);
    attach(collider);
}

// Like addCollider(), does nothing when the collider is already in the wanted state, so hooks may
// repeat the call.
void PhysicsWorld::removeCollider(Collider& collider) {
    if (!collider.registered_) return;
    detach(collider);
    std::erase(colliders_, &collider);
    unwatch(collider);
    collider.registered_ = false;
    triggers_.forget(collider);
}

// Attaching again rebuilds the shape and chooses anew between static object and body part. Neither
// step checks registration, and the watch chain stays as it is.
void PhysicsWorld::refreshCollider(Collider& collider) {
    detach(collider);
    attach(collider);
}

// The colliders of one transform chain from its watcher, so a sync finds them without looking
// through the object's components.
void PhysicsWorld::watch(Collider& collider) {
    Transform& transform = collider.transform();
    collider.nextOnTransform_ = static_cast<Collider*>(transform.watcher());
    transform.setWatcher(&collider);
    transform.addWatch();
}

void PhysicsWorld::unwatch(Collider& collider) {
    Transform& transform = collider.transform();
    // The chain is singly linked with the newest collider at its head. Taking B out of C, B, A
    // makes C point at A; taking out C makes B the transform's watcher.
    if (transform.watcher() == &collider) {
        transform.setWatcher(collider.nextOnTransform_);
    } else {
        for (auto* c = static_cast<Collider*>(transform.watcher()); c; c = c->nextOnTransform_) {
            if (c->nextOnTransform_ != &collider) continue;
            c->nextOnTransform_ = collider.nextOnTransform_;
            break;
        }
    }
    collider.nextOnTransform_ = nullptr;
    // Balances the addWatch() of watch(); gatherMovedColliders() relies on these counts to skip
    // subtrees.
    transform.removeWatch();
}

void PhysicsWorld::attach(Collider& collider) {
    // The shape must be ready before a compound or a static object takes it up.
    collider.rebuildShape();
    if (Rigidbody* body = bodyFor(collider)) {
        collider.body_ = body;
        body->parts_.push_back(&collider);
        rebuildBody(*body);
        return;
    }
    btCollisionObject& object = collider.makeStatic();
    if (collider.isTrigger()) {
        world_->addCollisionObject(&object, kTriggerGroup, kTriggerMask);
    } else {
        world_->addCollisionObject(&object, kSolidGroup, kSolidMask);
        // A sleeping object's box is not refreshed at every step; pushCollider() does it on a
        // move. Triggers are not put to sleep here, as Bullet skips a pair in which both objects
        // sleep.
        object.forceActivationState(ISLAND_SLEEPING);
    }
}

void PhysicsWorld::detach(Collider& collider) {
    if (Rigidbody* body = collider.body_.get()) {
        collider.body_.reset();
        std::erase(body->parts_, &collider);
        rebuildBody(*body);
    } else if (btCollisionObject* object = collider.staticObject()) {
        // Bullet holds a raw pointer to the object, so it leaves the world before the collider
        // drops it.
        world_->removeCollisionObject(object);
        collider.dropStatic();
    }
}

// Only a Rigidbody on the collider's own object counts: a collider on a child object stays static
// even below a body.
Rigidbody* PhysicsWorld::bodyFor(const Collider& collider) const {
    if (collider.isTrigger() || !collider.canMoveWithBody()) return nullptr;
    Rigidbody* body = collider.object().getComponent<Rigidbody>();
    return body && body->inPhysics() ? body : nullptr;
}

void PhysicsWorld::addBody(Rigidbody& body) {
    if (body.inPhysics()) return;
    // Built before the loop because bodyFor() accepts only a body that is in physics, and again
    // after it, when the parts are known.
    body.build();
    bodies_.push_back(&body);
    for (Collider* collider : body.object().getComponents<Collider>()) {
        // Passes over colliders that are not enabled, which attach when they register, and those
        // already held or unable to join this body.
        if (!collider->registered_ || collider->body_ || bodyFor(*collider) != &body) continue;
        detach(*collider);
        collider->body_ = &body;
        body.parts_.push_back(collider);
    }
    body.build();
    insertBody(body);
}

void PhysicsWorld::removeBody(Rigidbody& body) {
    if (!body.inPhysics()) return;
    // Constraints point at the Bullet body, so they go before it does.
    disconnectJoints(body);
    world_->removeRigidBody(&body.body());
    std::vector<Collider*> parts = std::move(body.parts_);
    body.parts_.clear();
    // Must come before the parts are attached again: bodyFor() then no longer finds this body, and
    // they become static objects instead of rejoining it.
    body.dropBody();
    std::erase(bodies_, &body);
    for (Collider* part : parts) {
        part->body_.reset();
        attach(*part);
    }
}

void PhysicsWorld::addJoint(CharacterJoint& joint) {
    if (joint.registered_) return;
    joint.registered_ = true;
    // Only queued here, since its bodies may not be in the world yet; the next advance() tries to
    // connect it.
    waitingJoints_.push_back(&joint);
}

void PhysicsWorld::removeJoint(CharacterJoint& joint) {
    if (!joint.registered_) return;
    joint.registered_ = false;
    std::erase(waitingJoints_, &joint);
    // A joint that was still waiting has no constraint to take out.
    if (!joint.connected()) return;
    world_->removeConstraint(joint.constraint());
    joint.disconnect();
    std::erase(joints_, &joint);
}

// In the order the joints were enabled, which a replay repeats.
void PhysicsWorld::connectJoints() {
    syncTransforms();
    std::erase_if(waitingJoints_, [this](CharacterJoint* joint) {
        btConeTwistConstraint* constraint = joint->connect();
        // Without a constraint the joint stays in the waiting list for the next frame.
        if (!constraint) return false;
        // `true` stops the two linked bodies from colliding with each other.
        world_->addConstraint(constraint, true);
        joints_.push_back(joint);
        return true;
    });
}

// A joint left without one of its bodies waits for it again.
void PhysicsWorld::disconnectJoints(const Rigidbody& body) {
    std::erase_if(joints_, [&](CharacterJoint* joint) {
        if (!joint->joins(body)) return false;
        world_->removeConstraint(joint->constraint());
        joint->disconnect();
        // The joint stays registered, so a repeated addJoint() cannot queue it twice.
        waitingJoints_.push_back(joint);
        return true;
    });
}

void PhysicsWorld::refreshBody(Rigidbody& body) {
    rebuildBody(body);
}

void PhysicsWorld::rebuildBody(Rigidbody& body) {
    // The body is out of the world while build() changes it, and going back in picks its group
    // anew, so a switch to or from kinematic takes effect.
    world_->removeRigidBody(&body.body());
    body.build();
    insertBody(body);
}

void PhysicsWorld::insertBody(Rigidbody& body) {
    if (body.isKinematic()) {
        world_->addRigidBody(&body.body(), kKinematicGroup, kKinematicMask);
    } else {
        world_->addRigidBody(&body.body(), kBodyGroup, kBodyMask);
    }
    // Has to follow addRigidBody(), which may set the world's gravity on the body and would
    // overwrite a value applied earlier.
    body.applyGravity(gravity_);
}

}  // namespace engine
