#include "engine/physics/RayHitCollector.h"

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/CollisionOwner.h"

namespace engine {

RayHitCollector::RayHitCollector(LayerMask mask, bool includeTriggers, bool nearestOnly)
    : mask_(mask), includeTriggers_(includeTriggers), nearestOnly_(nearestOnly) {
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
    if (!collider) return m_closestHitFraction;
    mayRepeat_ = mayRepeat_ || body || object.getCollisionShape()->isConcave();
    btVector3 normal = normalInWorldSpace
                           ? result.m_hitNormalLocal
                           : object.getWorldTransform().getBasis() * result.m_hitNormalLocal;
    hits_.push_back({collider, static_cast<float>(result.m_hitFraction), normal});
    m_collisionObject = &object;
    if (nearestOnly_) m_closestHitFraction = result.m_hitFraction;
    return m_closestHitFraction;
}

std::vector<RayHitCollector::Hit> RayHitCollector::takeSorted() {
    std::stable_sort(hits_.begin(), hits_.end(),
                     [](const Hit& a, const Hit& b) { return a.fraction < b.fraction; });
    if (!mayRepeat_) return std::move(hits_);
    std::vector<Hit> unique;
    for (const Hit& hit : hits_) {
        auto same = [&](const Hit& kept) { return kept.collider == hit.collider; };
        if (std::none_of(unique.begin(), unique.end(), same)) unique.push_back(hit);
    }
    return unique;
}

}  // namespace engine
