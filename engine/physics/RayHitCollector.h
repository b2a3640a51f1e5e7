#pragma once

#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/LayerMask.h"

namespace engine {

class Collider;

// Gathers the hits of one Bullet ray test for PhysicsWorld's ray and line casts.
class RayHitCollector : public btCollisionWorld::RayResultCallback {
public:
    struct Hit {
        Collider* collider;
        float fraction;  // of the ray's length
        btVector3 normal;
    };

    // With `nearestOnly` Bullet shortens the ray at every hit, which skips farther shapes.
    // The hits go into `hits` (emptied first), a buffer the caller keeps between rays.
    RayHitCollector(LayerMask mask, bool includeTriggers, bool nearestOnly, std::vector<Hit>& hits);

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override;

    // Puts the hits nearest first, one per collider (a mesh or a body may report a collider
    // repeatedly), in the buffer itself.
    void sortHits();

private:
    LayerMask mask_;
    bool includeTriggers_;
    bool nearestOnly_;
    bool mayRepeat_ = false;
    std::vector<Hit>& hits_;
};

}  // namespace engine
