#pragma once

#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

namespace engine {

class Collider;

// Gathers the colliders that touch a sphere for PhysicsWorld::overlapSphere. Bullet's broadphase
// offers the candidates; boxes, spheres and capsules are then tested exactly through their
// closest point (cheaper than Bullet's penetration solver, which a sphere centred inside a shape
// drives into its slowest case); meshes go through Bullet's contact test with the probe.
class SphereOverlapCollector : public btBroadphaseAabbCallback {
public:
    SphereOverlapCollector(btCollisionWorld& world, btCollisionObject& probe, Vec3 center,
                           float radius, LayerMask mask, bool includeTriggers);

    bool process(const btBroadphaseProxy* proxy) override;

    // Each collider once, in the order the broadphase offered them.
    std::vector<Collider*> take() { return std::move(found_); }

private:
    void testConvex(Collider& collider);
    void testMesh(Collider& collider, btCollisionObject& object);

    btCollisionWorld& world_;
    btCollisionObject& probe_;
    Vec3 center_;
    float radius_;
    LayerMask mask_;
    bool includeTriggers_;
    std::vector<Collider*> found_;
};

}  // namespace engine
