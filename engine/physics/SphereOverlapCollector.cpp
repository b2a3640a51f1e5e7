/*
 * Decides, candidate by candidate, which colliders a query sphere touches. Bullet calls process
 * for broadphase proxies; accepted objects are split by shape, so convex parts are measured
 * against center_ and radius_, while meshes are tested in world_ against probe_. Hits from both
 * routes collect in found_ until take moves them out.
 */
#include "engine/physics/SphereOverlapCollector.h"

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionOwner.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
struct TouchTest : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // A reported point may still have a gap; zero or less means contact, and one such point is
        // enough.
        touching = touching || point.getDistance() <= 0;
        return 0;
    }
};
}  // namespace

SphereOverlapCollector::SphereOverlapCollector(btCollisionWorld& world, btCollisionObject& probe,
                                               Vec3 center, float radius, LayerMask mask,
                                               bool includeTriggers)
    : world_(world),
      probe_(probe),
      center_(center),
      radius_(radius),
      mask_(mask),
      includeTriggers_(includeTriggers) {}

bool SphereOverlapCollector::process(const btBroadphaseProxy* proxy) {
    auto& object = *static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!queryAccepts(object, mask_, includeTriggers_)) return true;
    // A body is tested part by part, so one proxy can add several colliders.
    if (const Rigidbody* body = bodyOf(object)) {
        for (Collider* part : body->parts()) testConvex(*part);
    } else if (object.getCollisionShape()->isConcave()) {
        testMesh(*colliderOf(object, 0), object);
    } else {
        testConvex(*colliderOf(object, 0));
    }
    return true;
}

void SphereOverlapCollector::testConvex(Collider& collider) {
    // The border counts: with radius 2, a closest point exactly 2 away is a hit.
    if (distance(center_, collider.closestPoint(center_)) <= radius_) found_.push_back(&collider);
}

void SphereOverlapCollector::testMesh(Collider& collider, btCollisionObject& object) {
    TouchTest test;
    world_.contactPairTest(&probe_, &object, test);
    if (test.touching) found_.push_back(&collider);
}

}  // namespace engine
