// Ray casts (all hits) and overlap spheres through PhysicsWorld, beside the same query made
// directly on its Bullet world in the same run: rayTest with all hits; for the sphere the same
// work the layer does (the broadphase's candidates in the probe's box, then the exact distance
// from the centre to each box or sphere). The layer's overhead should stay within 1.25x.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "Figures.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr float kSpacing = 3.0f;
constexpr float kProbeRadius = 4.0f;

// A square grid of alternating boxes and spheres on the ground plane; the ray runs along the
// first row, so it meets one collider per row.
struct Scene {
    engine::Runtime runtime;
    engine::PhysicsWorld& world = runtime.system<engine::PhysicsWorld>();
    int side;
    explicit Scene(int count) : side(static_cast<int>(std::ceil(std::sqrt(count)))) {
        for (int i = 0; i < count; ++i) {
            engine::Object& object = runtime.createObject("Collider");
            object.setLayer(i % 4);
            object.transform().setPosition({kSpacing * (i % side), 0, kSpacing * (i / side)});
            if (i % 2 == 0) {
                object.addComponent<engine::BoxCollider>();
            } else {
                object.addComponent<engine::SphereCollider>(0.5f);
            }
        }
        // A few frames, as a running scene has had; Bullet tidies its broadphase while stepping.
        for (int frame = 0; frame < 10; ++frame)
            runtime.step(engine::PhysicsWorld::kFixedDeltaTime);
    }
    engine::Vec3 rayOrigin() const { return {0, 0, -5}; }
    float rayLength() const { return kSpacing * side + 10; }
    engine::Vec3 probeCenter() const { return {kSpacing * (side / 2), 0, kSpacing * (side / 2)}; }
};

void LayerRaycastAll(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto hits = scene.world.raycastAll(scene.rayOrigin(), {0, 0, 1}, scene.rayLength(),
                                           engine::LayerMask::everything());
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] =
        static_cast<double>(scene.world
                                .raycastAll(scene.rayOrigin(), {0, 0, 1}, scene.rayLength(),
                                            engine::LayerMask::everything())
                                .size());
}

void DirectRaycastAll(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    btVector3 from(0, 0, -5);
    btVector3 to(0, 0, -5 + scene.rayLength());
    for (auto _ : state) {
        btCollisionWorld::AllHitsRayResultCallback hits(from, to);
        hits.m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
        hits.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        scene.world.bulletWorld().rayTest(from, to, hits);
        benchmark::DoNotOptimize(hits.m_hitFractions.size());
    }
}

void LayerOverlapSphere(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto found = scene.world.overlapSphere(scene.probeCenter(), kProbeRadius);
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["found"] =
        static_cast<double>(scene.world.overlapSphere(scene.probeCenter(), kProbeRadius).size());
}

// The candidates of the broadphase that touch the sphere, by the closest point of each shape.
struct SphereTouches : btBroadphaseAabbCallback {
    btVector3 center;
    btScalar radius;
    std::vector<const btCollisionObject*> found;

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const btTransform& placement = object->getWorldTransform();
        const btVector3 local = placement.invXform(center);
        const btCollisionShape* shape = object->getCollisionShape();
        btVector3 closest = local;
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            const btVector3 half =
                static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            closest.setValue(btClamped(local.x(), -half.x(), half.x()),
                             btClamped(local.y(), -half.y(), half.y()),
                             btClamped(local.z(), -half.z(), half.z()));
        } else if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
            const btScalar r = static_cast<const btSphereShape*>(shape)->getRadius();
            if (local.length2() > r * r) closest = local.normalized() * r;
        }
        if ((local - closest).length2() <= radius * radius) found.push_back(object);
        return true;
    }
};

void DirectOverlapSphere(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    const engine::Vec3 center = scene.probeCenter();
    const btVector3 middle(center.x, center.y, center.z);
    const btVector3 reach(kProbeRadius, kProbeRadius, kProbeRadius);
    btBroadphaseInterface& broadphase = *scene.world.bulletWorld().getBroadphase();
    for (auto _ : state) {
        SphereTouches touches;
        touches.center = middle;
        touches.radius = kProbeRadius;
        broadphase.aabbTest(middle - reach, middle + reach, touches);
        benchmark::DoNotOptimize(touches.found.data());
    }
    SphereTouches check;
    check.center = middle;
    check.radius = kProbeRadius;
    broadphase.aabbTest(middle - reach, middle + reach, check);
    state.counters["found"] = static_cast<double>(check.found.size());
}

BENCHMARK(LayerRaycastAll)->Arg(100)->Arg(1000);
BENCHMARK(DirectRaycastAll)->Arg(100)->Arg(1000);
BENCHMARK(LayerOverlapSphere)->Arg(100)->Arg(1000);
BENCHMARK(DirectOverlapSphere)->Arg(100)->Arg(1000);

}  // namespace
int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
