/*
 * Decides for each broadphase candidate whether it really touches the query sphere. process()
 * filters by layer and trigger setting, then picks a test by the kind of object, and the colliders
 * that pass gather in found_. take() moves that list out, so it belongs after the broadphase query
 * has finished. The probe is used as it comes: the caller must already have given it the same
 * centre and radius as the collector.
 */
#include "engine/physics/SphereOverlapCollector.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionOwner.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
// The distance from `point` to a box, sphere or capsule as Bullet has it placed, or -1 for a
// shape of another kind. Bullet's copy of the placement is in the candidate the broadphase
// hands over; the collider's own is a few more objects to read.
btScalar distanceToShape(const btCollisionObject& object, const btVector3& point) {
    const btTransform& placement = object.getWorldTransform();
    const btCollisionShape& shape = *object.getCollisionShape();
    // In the shape's own space the box is axis-aligned and the capsule's axis is a coordinate
    // axis; a rigid placement leaves distances unchanged.
    const btVector3 local = placement.invXform(point);
    btVector3 closest = local;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            // Includes the collision margin, which Bullet keeps apart from the stored extents.
            // With half extents of 1, the point (3, 0.5, 0) clamps to (1, 0.5, 0), a distance of
            // 2.
            const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            closest.setValue(btClamped(local.x(), -half.x(), half.x()),
                             btClamped(local.y(), -half.y(), half.y()),
                             btClamped(local.z(), -half.z(), half.z()));
            break;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar radius = static_cast<const btSphereShape&>(shape).getRadius();
            // A point inside stays its own closest point, giving distance 0, and the zero vector
            // at the centre is never normalized.
            if (local.length2() > radius * radius) closest = local.normalized() * radius;
            break;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const int axis = capsule.getUpAxis();
            btVector3 onAxis(0, 0, 0);
            // The nearest point of the capsule's inner segment; from there on it is the sphere
            // case. With half height 1 and radius 0.5, a point 2 up the axis has its closest point
            // at 1.5 and a distance of 0.5.
            onAxis[axis] =
                btClamped(local[axis], -capsule.getHalfHeight(), capsule.getHalfHeight());
            const btVector3 out = local - onAxis;
            const btScalar radius = capsule.getRadius();
            closest = out.length2() > radius * radius ? onAxis + out.normalized() * radius : local;
            break;
        }
        default:
            return -1;
    }
    return (local - closest).length();
}

struct TouchTest : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet may report several points for a pair, so one that touches is enough and later
        // ones cannot undo it. A positive distance means the surfaces are still apart.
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
    // A body is one broadphase candidate with possibly several colliders, so its parts are tested
    // one by one and only those in reach are added.
    if (const Rigidbody* body = bodyOf(object)) {
        for (Collider* part : body->parts()) testConvex(*part);
    } else if (object.getCollisionShape()->isConcave()) {
        testMesh(*colliderOf(object, 0), object);
    } else if (const btScalar gap = distanceToShape(object, toBullet(center_)); gap >= 0) {
        if (gap <= radius_) found_.push_back(colliderOf(object, 0));
    } else {
        testConvex(*colliderOf(object, 0));
    }
    return true;
}

void SphereOverlapCollector::testConvex(Collider& collider) {
    // Reaching the surface exactly counts as touching, as in process(); this relies on
    // closestPoint() returning the point itself when it lies inside.
    if (distance(center_, collider.closestPoint(center_)) <= radius_) found_.push_back(&collider);
}

void SphereOverlapCollector::testMesh(Collider& collider, btCollisionObject& object) {
    TouchTest test;
    // Runs the narrow phase for this pair alone and reports to `test` before returning, so the
    // result can be read at once.
    world_.contactPairTest(&probe_, &object, test);
    if (test.touching) found_.push_back(&collider);
}

}  // namespace engine
