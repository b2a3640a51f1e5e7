/*
 * Asks the mesh for the nearest walkable point around given places and checks hits, misses and odd
 * input. The fixture builds its mesh once before the test body, which only queries it; a last test
 * queries a world that has no mesh.
 */
#include <cmath>
#include <limits>

#include "tests/engine/nav/NavTestScene.h"

namespace engine::nav_test {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Ground 30 m square at y = 0 with a wall across its middle, and a 3 m thick walkable block
// standing apart whose top is at y = 3.
class SamplePosition : public NavScene {
public:
    void SetUp() override {
        ground({0, 0, 0}, {30, 0.2f, 30});
        obstacle({0, 0, 0}, {10, 2, 1}, "Wall");
        ground({40, 3, 0}, {10, 3, 10}, "Block");
        world().rebuild();
    }
};

// One query with its outcome; areaMask selects areas by bit, so 0 allows none of them.
struct SampleCase {
    const char* what;
    Vec3 point;
    float maxDistance;
    int areaMask;
    bool hit;
    Vec3 expected;  // checked on hits, within 0.15 m
};

TEST_F(SamplePosition, FindsTheNearestWalkablePointOrMissesWithInfiniteX) {
    // The ground ends at 15 but its mesh already at 14.4, so x = 17 is 2.6 m away: a reach of 2
    // misses and 3 hits. The same 0.6 m margin moves the nearest point beside the wall from z =
    // 0.5 to 1.1.
    const SampleCase cases[] = {
        {"above the ground", {3, 1, 3}, 2, NavigationWorld::kAllAreas, true, {3, 0, 3}},
        {"too high above it", {3, 5, 3}, 2, NavigationWorld::kAllAreas, false, {}},
        {"past the eroded edge", {17, 0, 0}, 2, NavigationWorld::kAllAreas, false, {}},
        {"reaching the edge", {17, 0, 0}, 3, NavigationWorld::kAllAreas, true, {14.4f, 0, 0}},
        {"inside the wall", {0, 0, 0.2f}, 2, NavigationWorld::kAllAreas, true, {0, 0, 1.1f}},
        {"ground area only", {3, 1, 3}, 2, 1, true, {3, 0, 3}},
        {"no area", {3, 1, 3}, 2, 0, false, {}},
        {"on the block", {40, 3.5f, 0}, 1, NavigationWorld::kAllAreas, true, {40, 3, 0}},
        {"under the block", {40, 0.2f, 0}, 1, NavigationWorld::kAllAreas, false, {}},
        {"infinite reach", {3, 50, 3}, kInf, NavigationWorld::kAllAreas, true, {3, 0, 3}},
        {"negative distance", {3, 0, 3}, -1, NavigationWorld::kAllAreas, false, {}},
        {"not a number", {kNaN, 0, 3}, 2, NavigationWorld::kAllAreas, false, {}},
    };
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(c.what);
        NavHit hit = world().samplePosition(c.point, c.maxDistance, c.areaMask);
        ASSERT_EQ(hit.hit, c.hit);
        if (c.hit) {
            EXPECT_LT(distance(hit.position, c.expected), 0.15f);
        } else {
            // A miss carries an infinite x, so a position used without looking at `hit` cannot
            // pass for a real place.
            EXPECT_EQ(hit.position.x, kInf);
        }
    }
}

TEST(SamplePositionWithoutMesh, Misses) {
    Runtime runtime;
    NavHit hit = runtime.system<NavigationWorld>().samplePosition({0, 0, 0}, 100);
    EXPECT_FALSE(hit.hit);
    EXPECT_EQ(hit.position.x, kInf);
}

}  // namespace
}  // namespace engine::nav_test
