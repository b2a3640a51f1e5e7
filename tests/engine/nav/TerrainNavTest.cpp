#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/HeightField.h"
#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavMeshFile.h"
#include "tests/engine/nav/NavTestScene.h"

namespace engine::nav_test {
namespace {

// 30 m square, 1 m samples, with a round hill 2.5 m high in its middle.
std::shared_ptr<const HeightField> hill() {
    std::vector<float> heights;
    for (int row = 0; row <= 30; ++row) {
        for (int column = 0; column <= 30; ++column) {
            const float dx = static_cast<float>(column - 15), dz = static_cast<float>(row - 15);
            heights.push_back(2.5f * std::exp(-(dx * dx + dz * dz) / 40));
        }
    }
    return std::make_shared<const HeightField>(31, 31, 1.0f, std::move(heights));
}

class TerrainWalk : public NavScene {};

// The mesh is cut from the field's own triangles, so an agent crossing the hill keeps to the
// surface physics and drawing show, up and down it, instead of walking through it.
TEST_F(TerrainWalk, AnAgentCrossingAHillKeepsToItsSurface) {
    const auto field = hill();
    Object& terrain = runtime.createObject("Terrain");
    terrain.addComponent<NavGeometry>(NavGeometryKind::Walkable, field->triangles());
    NavMeshAgent& walker = agent({3, 0, 15});
    world().rebuild();
    ASSERT_TRUE(walker.isOnNavMesh());
    ASSERT_TRUE(walker.setDestination({27, 0, 15}));

    float highest = 0, worst = 0;
    const bool arrived = runUntil(
        [&] {
            const Vec3 at = walker.transform().position();
            highest = std::max(highest, at.y);
            worst = std::max(worst, std::abs(at.y - field->heightAt(at.x, at.z)));
            return walker.remainingDistance() == 0;
        },
        30);
    EXPECT_TRUE(arrived);
    EXPECT_GT(highest, 2.0f);
    EXPECT_LT(worst, 0.3f);
}

// A kept mesh is found by what it was built from: a terrain raised by a hand's breadth at one
// sample is another mesh.
TEST(TerrainNavKey, MovesWithAnySampleOfTheTerrain) {
    const auto keyOf = [](float raised) {
        std::vector<float> heights(9, 0.0f);
        heights[4] = raised;
        Runtime runtime;
        Object& terrain = runtime.createObject("Terrain");
        auto& geometry = terrain.addComponent<NavGeometry>(
            NavGeometryKind::Walkable, HeightField(3, 3, 4, std::move(heights)).triangles());
        NavBuildInput input;
        geometry.appendTo(input);
        return NavMeshKey::of(input, NavBuildSettings{});
    };
    EXPECT_EQ(keyOf(0), keyOf(0));
    EXPECT_NE(keyOf(0), keyOf(0.1f));
}

}  // namespace
}  // namespace engine::nav_test
