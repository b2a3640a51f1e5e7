/*
 * Builds a small wooded level from layout text, then checks where its trees, rocks and logs stand
 * and that they block a line cast through them. layout() writes the text, trees() builds it into a
 * runtime, and placed() reads the positions back by object name, so the tests compare plain lists
 * of points. Each build gets its own runtime, because the lookup path "Level 1/..." is the same
 * for every one. The level is switched on before physics is queried.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "scenes/LevelBuilder.h"
#include "scenes/LevelLayout.h"
#include "scenes/parts/PartBuild.h"
#include "scenes/parts/Terrain.h"

namespace scenes {
namespace {

std::string layout(const std::string& seed, const std::string& props = "") {
    // The limits in the tests follow from these numbers: the 30 by 30 flat around z = -40 gives
    // |x| < 15 and |z + 40| < 15, and the path of width 8 along x = 0 gives 4 to either side.
    return "<Levels>\n<Level name=\"Wood\" enemyCount=\"1\">\n"
           "  <Terrain center=\"0 0 -40\" width=\"100\" depth=\"100\" hills=\"3\" seed=\"2\">\n"
           "    <Flat center=\"0 0 -40\" width=\"30\" depth=\"30\"/>\n"
           "    <Path points=\"0 0 10; 0 0 -90\" width=\"8\"/>\n"
           "  </Terrain>\n"
           "  <Cover name=\"Rock\" center=\"30 1 -70\" size=\"4 2 4\"/>\n"
           "  <Enemy name=\"E\" position=\"0 0 -40\"/>\n"
           "  <Vegetation count=\"60\" kinds=\"pine birch\" seed=\"" +
           seed + "\" " + props + "/>\n</Level></Levels>\n";
}

// Where the things named "<what> 1", "<what> 2"... of the built layout stand.
std::vector<engine::Vec3> placed(engine::Runtime& runtime, const std::string& what) {
    std::vector<engine::Vec3> found;
    // The walk ends at the first missing number, so a gap would hide everything after it, and a
    // kind that was not placed gives an empty list.
    for (int i = 1; const engine::Object* thing =
                        runtime.findIncludingInactive("Level 1/" + what + " " + std::to_string(i));
         ++i) {
        found.push_back(thing->transform().position());
    }
    return found;
}

std::vector<engine::Vec3> trees(engine::Runtime& runtime, const std::string& seed,
                                const std::string& props = "") {
    const auto layouts = readLevelLayouts(layout(seed, props));
    buildLevel(runtime, layouts.at(0), 1, {}, PartSupplies{});
    return placed(runtime, "Tree");
}

TEST(Vegetation, TreesGrowOffTheFlatsPathsAndCoverAndTheirTrunksStopShots) {
    engine::Runtime runtime;
    const std::vector<engine::Vec3> placed = trees(runtime, "4");
    // Half of the 60 requested trees is enough; stopping here on too few also keeps front() below
    // from reading an empty list.
    ASSERT_GE(placed.size(), 30u);
    for (const engine::Vec3& tree : placed) {
        EXPECT_FALSE(std::abs(tree.x) < 15 && std::abs(tree.z + 40) < 15) << "on the flat";
        EXPECT_GT(std::abs(tree.x), 4) << "on the path";
        // The rock reaches 2 from its centre along each axis, so its corners lie about 2.83 away
        // and 4 leaves a margin.
        EXPECT_GT(std::hypot(tree.x - 30, tree.z + 70), 4) << "in the rock";
    }
    runtime.findIncludingInactive("Level 1")->setActive(true);
    const engine::Vec3 trunk = placed.front() + engine::Vec3{0, 1, 0};
    const auto hit = runtime.system<engine::PhysicsWorld>().linecast(trunk + engine::Vec3{-3, 0, 0},
                                                                     trunk + engine::Vec3{3, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->transform->object().name(), "Tree 1");
}

TEST(Vegetation, TheSeedAloneDecidesWhereTreesStand) {
    engine::Runtime first, second, other;
    const std::vector<engine::Vec3> placed = trees(first, "4");
    EXPECT_EQ(placed, trees(second, "4"));
    EXPECT_NE(placed, trees(other, "5"));
}

// Rocks and logs follow the trees' rules and stop sight; adding them moves no tree.
TEST(Vegetation, RocksAndLogsLieOffTheWaysClearOfTheTreesAndStopSight) {
    engine::Runtime bare, runtime;
    const std::vector<engine::Vec3> alone = trees(bare, "4");
    EXPECT_EQ(trees(runtime, "4", "rocks=\"8\" logs=\"6\""), alone);
    runtime.findIncludingInactive("Level 1")->setActive(true);
    auto& physics = runtime.system<engine::PhysicsWorld>();
    for (const char* what : {"Rock", "Log"}) {
        const std::vector<engine::Vec3> things = placed(runtime, what);
        ASSERT_GE(things.size(), 4u) << what;
        for (const engine::Vec3& thing : things) {
            EXPECT_FALSE(std::abs(thing.x) < 15 && std::abs(thing.z + 40) < 15) << "on the flat";
            EXPECT_GT(std::abs(thing.x), 4) << what << " on the path";
            for (const engine::Vec3& tree : alone) {
                // Distance is measured on x and z alone, so a difference in ground height cannot
                // make two things look further apart.
                EXPECT_GT(std::hypot(thing.x - tree.x, thing.z - tree.z), 3.9f) << "on a tree";
            }
        }
        // A look along the ground through the middle of the first one is stopped by it.
        const engine::Vec3 middle = things.front() + engine::Vec3{0, 0.25f, 0};
        // The line is 8 long but only 0.25 above the object's position, so even a low log has to
        // stop it.
        const auto hit =
            physics.linecast(middle + engine::Vec3{0, 0, -4}, middle + engine::Vec3{0, 0, 4});
        ASSERT_TRUE(hit) << what;
        EXPECT_EQ(hit->transform->object().name(), std::string(what) + " 1");
    }
}

}  // namespace
}  // namespace scenes
