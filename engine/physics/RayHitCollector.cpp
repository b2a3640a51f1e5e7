#include "engine/physics/RayHitCollector.h"

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/CollisionOwner.h"

namespace engine {

RayHitCollector::RayHitCollector(LayerMask mask, bool includeTriggers, bool nearestOnly,
                                 std::vector<Hit>& hits, const SeeThrough& seeThrough)
    : mask_(mask),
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
    return queryAccepts(object, mask_, includeTriggers_);
}

btScalar RayHitCollector::addSingleResult(btCollisionWorld::LocalRayResult& result,
                                          bool normalInWorldSpace) {
    const btCollisionObject& object = *result.m_collisionObject;
    bool body = isBodyObject(object);
    int child = body && result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
    Collider* collider = colliderOf(object, child);
    if (!collider || (seeThrough_ && seeThrough_(*collider))) return m_closestHitFraction;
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
