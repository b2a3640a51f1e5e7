/*
 * Checks when the navigation mesh is built and what goes into it: on scene load, on an explicit
 * rebuild with agents under way, and from geometry that is switched off or scaled by its object.
 * Results are read through an agent's path or by sampling points on the mesh.
 */
#include "tests/engine/nav/NavTestScene.h"

namespace engine::nav_test {
namespace {

class MeshBuild : public NavScene {};

TEST_F(MeshBuild, SceneLoadBuildsTheMeshAndPlacesItsAgents) {
    runtime.scenes().add("Field", [this](Runtime&) {
        ground({0, 0, 0}, {20, 0.2f, 20});
        agent({2, 0.5f, 2});
    });
    // No rebuild() is called here; loading the scene has to build the mesh after the callback has
    // placed ground and agent.
    runtime.loadSceneNow(0);
    EXPECT_TRUE(world().hasMesh());
    auto* walker = runtime.findObjectOfType<NavMeshAgent>();
    ASSERT_NE(walker, nullptr);
    EXPECT_TRUE(walker->isOnNavMesh());
    EXPECT_LT(distance(walker->transform().position(), {2, 0, 2}), 0.05f);
    EXPECT_TRUE(walker->setDestination({-5, 0, -5}));
}

TEST_F(MeshBuild, RebuildKeepsAgentsOnTheirWay) {
    ground({0, 0, 0}, {30, 0.2f, 30});
    NavMeshAgent& walker = agent({0, 0, -10});
    world().rebuild();
    ASSERT_TRUE(walker.setDestination({0, 0, 10}));
    run(1);
    // Put across the walker's way while it is walking, so the path it had no longer fits the new
    // mesh.
    obstacle({0, 0, 0}, {10, 2, 1});
    world().rebuild();
    EXPECT_TRUE(walker.hasPath());
    EXPECT_GT(walker.remainingDistance(), 14);
    EXPECT_TRUE(runUntil([&] { return walker.remainingDistance() == 0; }, 20));
    EXPECT_LT(distance(walker.transform().position(), {0, 0, 10}), 0.1f);
}

TEST_F(MeshBuild, DisabledOrInactiveGeometryIsLeftOut) {
    ground({0, 0, 0}, {10, 0.2f, 10}, "Off").getComponent<NavGeometry>()->setEnabled(false);
    ground({20, 0, 0}, {10, 0.2f, 10}, "Inactive").setActive(false);
    world().rebuild();
    EXPECT_FALSE(world().hasMesh());
    EXPECT_FALSE(world().samplePosition({0, 0, 0}, 1).hit);
}

TEST_F(MeshBuild, GeometryFollowsItsObjectsPlacement) {
    Object& ramp = runtime.createObject("Ramp");
    ramp.transform().setPosition({0, 1, 0});
    ramp.transform().setLocalScale({2, 1, 2});
    // The scale of 2 stretches the 10 m square to 20 m, so (8, 8) lies on it although the unscaled
    // corners end at 5. The triangles are wound to face up.
    ramp.addComponent<NavGeometry>(
        NavGeometryKind::Walkable,
        std::vector<Vec3>{{-5, 0, -5}, {5, 0, 5}, {5, 0, -5}, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}});
    world().rebuild();
    NavHit hit = world().samplePosition({8, 1.5f, 8}, 1);
    ASSERT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.y, 1, 0.15f);
}

}  // namespace
}  // namespace engine::nav_test
