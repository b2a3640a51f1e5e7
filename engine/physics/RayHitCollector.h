#pragma once

#include <functional>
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

    // What a ray passes through without a hit being recorded: none when empty.
    using SeeThrough = std::function<bool(const Collider&)>;

    // With `nearestOnly` Bullet shortens the ray at every hit, which skips farther shapes; a
    // collider `seeThrough` (when given and not empty) accepts is not a hit and does not shorten
    // it. The hits go into `hits` (emptied first), a buffer the caller keeps between rays. The ray
    // runs from `from` to `to` (world space), as given to Bullet's rayTest.
    RayHitCollector(btVector3 from, btVector3 to, LayerMask mask, bool includeTriggers,
                    bool nearestOnly, std::vector<Hit>& hits,
                    const SeeThrough* seeThrough = nullptr);

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override;

    // Puts the hits nearest first, one per collider (a mesh or a body may report a collider
    // repeatedly), in the buffer itself.
    void sortHits();

private:
    bool clearlyMissesCapsule(const btCollisionObject& object) const;

    btVector3 from_;
    btVector3 to_;
    LayerMask mask_;
    bool includeTriggers_;
    bool nearestOnly_;
    bool mayRepeat_ = false;
    std::vector<Hit>& hits_;
    const SeeThrough* seeThrough_;  // the caller's, alive for the ray test
};

}  // namespace engine
