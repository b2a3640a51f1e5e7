#include "engine/physics/RayHitCollector.h"

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/CollisionOwner.h"

namespace engine {

namespace {

// Far more than the rounding of the distance below, in metres, for scenes hundreds of metres
// across.
constexpr btScalar kSureMiss = 0.01f;

// The distance between the segments [p1, q1] and [p2, q2]; either may be a point.
btScalar segmentDistance(const btVector3& p1, const btVector3& q1, const btVector3& p2,
                         const btVector3& q2) {
    const btVector3 d1 = q1 - p1;
    const btVector3 d2 = q2 - p2;
    const btVector3 r = p1 - p2;
    const btScalar a = d1.length2();
    const btScalar e = d2.length2();
    const btScalar f = d2.dot(r);
    constexpr btScalar kPoint = 1e-12f;
    btScalar s = 0;
    btScalar t = 0;
    if (a <= kPoint && e <= kPoint) return r.length();
    if (a <= kPoint) {
        t = std::clamp(f / e, btScalar(0), btScalar(1));
    } else {
        const btScalar c = d1.dot(r);
        if (e <= kPoint) {
            s = std::clamp(-c / a, btScalar(0), btScalar(1));
        } else {
            const btScalar b = d1.dot(d2);
            const btScalar denominator = a * e - b * b;
            s = denominator > 0
                    ? std::clamp((b * f - c * e) / denominator, btScalar(0), btScalar(1))
                    : 0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).length();
}

}  // namespace

RayHitCollector::RayHitCollector(btVector3 from, btVector3 to, LayerMask mask, bool includeTriggers,
                                 bool nearestOnly, std::vector<Hit>& hits,
                                 const SeeThrough* seeThrough)
    : from_(from),
      to_(to),
      mask_(mask),
      includeTriggers_(includeTriggers),
      nearestOnly_(nearestOnly),
      hits_(hits),
      seeThrough_(seeThrough) {
    hits_.clear();
    // The default ray-versus-convex test is only accurate to about a centimetre.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
}

bool RayHitCollector::needsCollision(btBroadphaseProxy* proxy) const {
    const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return queryAccepts(object, mask_, includeTriggers_) && !clearlyMissesCapsule(object);
}

// Bullet tests a ray against a convex shape by an iterative search (GJK), the costliest part of a
// ray through a crowd, where most of the capsules whose boxes the ray crosses are missed. A
// capsule is the points within its radius of a segment, so a ray that stays farther than that
// from the segment, by more than any rounding could make up, cannot hit it and is not tested.
// Everything closer still goes to Bullet, which decides the hit exactly as before.
bool RayHitCollector::clearlyMissesCapsule(const btCollisionObject& object) const {
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape->getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return false;
    const auto& capsule = *static_cast<const btCapsuleShape*>(shape);
    const btTransform& placement = object.getWorldTransform();
    btVector3 half(0, 0, 0);
    half[capsule.getUpAxis()] = capsule.getHalfHeight();
    const btScalar gap =
        segmentDistance(from_, to_, placement * -half, placement * half) - capsule.getRadius();
    return gap > kSureMiss;
}

btScalar RayHitCollector::addSingleResult(btCollisionWorld::LocalRayResult& result,
                                          bool normalInWorldSpace) {
    const btCollisionObject& object = *result.m_collisionObject;
    bool body = isBodyObject(object);
    int child = body && result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
    Collider* collider = colliderOf(object, child);
    if (!collider || (seeThrough_ && *seeThrough_ && (*seeThrough_)(*collider))) {
        return m_closestHitFraction;
    }
    mayRepeat_ = mayRepeat_ || body || object.getCollisionShape()->isConcave();
    btVector3 normal = normalInWorldSpace
                           ? result.m_hitNormalLocal
                           : object.getWorldTransform().getBasis() * result.m_hitNormalLocal;
    hits_.push_back({collider, static_cast<float>(result.m_hitFraction), normal});
    m_collisionObject = &object;
    if (nearestOnly_) m_closestHitFraction = result.m_hitFraction;
    return m_closestHitFraction;
}

void RayHitCollector::sortHits() {
    // A ray meets a handful of colliders: an insertion sort is stable and, unlike
    // std::stable_sort, needs no scratch memory.
    for (std::size_t i = 1; i < hits_.size(); ++i) {
        const Hit hit = hits_[i];
        std::size_t at = i;
        for (; at > 0 && hit.fraction < hits_[at - 1].fraction; --at) hits_[at] = hits_[at - 1];
        hits_[at] = hit;
    }
    if (!mayRepeat_) return;
    auto kept = hits_.begin();
    for (const Hit& hit : hits_) {
        auto same = [&](const Hit& earlier) { return earlier.collider == hit.collider; };
        if (std::none_of(hits_.begin(), kept, same)) *kept++ = hit;
    }
    hits_.erase(kept, hits_.end());
}

}  // namespace engine
