/*
 * Checks hilly ground from its layout text to the built level. The height computed from the parsed
 * layout serves as the reference: soldiers, patrol points, barrels, the start and the collider
 * must all agree with it. Further tests pin the level areas cut into the hills, the repeatability
 * by seed, and the errors for bad elements. Heights are asked for in the level's own coordinates,
 * while the built objects stand shifted by the level's origin.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/nav/NavGeometry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/TerrainRenderer.h"
#include "profile/ParseError.h"
#include "scenes/LevelBuilder.h"
#include "scenes/LevelLayout.h"
#include "scenes/parts/PartBuild.h"
#include "scenes/parts/Terrain.h"
#include "tests/support/NamedCases.h"

namespace scenes {
namespace {

using support::PrintTo;

std::string layout(const std::string& terrain, const std::string& rest = {}) {
    return "<Levels>\n<Level name=\"Hills\" enemyCount=\"1\" start=\"0 1.8 0\">\n" + terrain +
           "  <Enemy name=\"E\" position=\"10 0 -20\" patrol=\"10 0 -20; 0 0 -30\"/>\n" + rest +
           "</Level></Levels>\n";
}

const std::string kHills =
    "  <Terrain center=\"0 0 -20\" width=\"60\" depth=\"60\" hills=\"4\" seed=\"3\"/>\n";

// Takes coordinates relative to the level, without the origin it is built at.
float groundOf(const LevelLayout& level, float x, float z) {
    return groundHeight(level.parts, x, z);
}

TEST(Terrain, PartsStandOnTheGroundUnderThem) {
    const auto layouts =
        readLevelLayouts(layout(kHills,
                                "  <Barrel position=\"-5 0 -10\"/>\n"
                                "  <Cover name=\"Crate\" center=\"6 0.5 -12\" size=\"4 1 4\"/>\n"));
    const LevelLayout& level = layouts.at(0);
    engine::Runtime runtime(engine::RuntimeOptions{});
    // Shifted along x only, so the heights of built objects can be compared directly with those of
    // the layout.
    const engine::Vec3 origin{400, 0, 0};
    buildLevel(runtime, level, 1, origin, PartSupplies{});
    const auto y = [&runtime](const char* path) {
        const engine::Object* found = runtime.findIncludingInactive(path);
        EXPECT_NE(found, nullptr) << path;
        // A missing object gives a height no ground has, so the comparison fails too and the test
        // goes on without dereferencing null.
        return found ? found->transform().position().y : -1000.0f;
    };

    // On level ground the checks below would pass even if nothing were lifted, so the slope is
    // made sure of first.
    ASSERT_GT(std::abs(groundOf(level, 10, -20)), 0.1f) << "the soldier should stand on a slope";
    EXPECT_FLOAT_EQ(y("Level 1/E"), groundOf(level, 10, -20));
    // The second patrol point, 0 0 -30, gets the height of its own place and not that of the
    // soldier's.
    EXPECT_FLOAT_EQ(y("Level 1/E Patrol/E Patrol2"), groundOf(level, 0, -30));
    EXPECT_FLOAT_EQ(y("Level 1/Barrel"), groundOf(level, -5, -10));
    // The start keeps its 1.8 above the ground: the data's height is added to the ground's, not
    // replaced by it.
    EXPECT_FLOAT_EQ(y("Start 1"), 1.8f + groundOf(level, 0, 0));
    // A box on a slope sinks to the lowest ground under its corners.
    const float lowest =
        std::min({groundOf(level, 4, -14), groundOf(level, 8, -14), groundOf(level, 4, -10),
                  groundOf(level, 8, -10), groundOf(level, 6, -12)});
    // The crate is 4 by 4 around (6, -12), so its corners lie at x 4 and 8 and z -14 and -10; its
    // centre is sampled as well. The 0.5 is the centre's height from the data.
    EXPECT_FLOAT_EQ(y("Level 1/Crate"), 0.5f + lowest);

    engine::Object* terrain = runtime.findIncludingInactive("Level 1/Terrain");
    ASSERT_NE(terrain, nullptr);
    EXPECT_NE(terrain->getComponent<engine::NavGeometry>(), nullptr);
    EXPECT_NE(terrain->getComponent<engine::TerrainRenderer>(), nullptr);
    runtime.findIncludingInactive("Level 1")->setActive(true);
    // A ray from 50 m up straight down meets the collider, whose height must match the computed
    // one within a millimetre. The place is off the parts' positions, so that only the ground is
    // hit.
    const auto ground = runtime.system<engine::PhysicsWorld>().raycast(
        origin + engine::Vec3{-17, 50, -33}, {0, -1, 0}, 100);
    ASSERT_TRUE(ground);
    EXPECT_NEAR(ground->point.y, groundOf(level, -17, -33), 1e-3f);
}

TEST(Terrain, FlatAreasAndPathsAreLevelAndTheRestIsNot) {
    const auto layouts = readLevelLayouts(
        layout("  <Terrain center=\"0 0 -20\" width=\"80\" depth=\"80\" hills=\"4\" seed=\"5\">\n"
               "    <Flat center=\"10 0 -20\" width=\"8\" depth=\"6\"/>\n"
               "    <Path points=\"-30 0 0; -30 0 -50\" width=\"4\"/>\n"
               "  </Terrain>\n"));
    const LevelLayout& level = layouts.at(0);
    // The flat reaches from z -23 to -17 and from x 6 to 14, so these samples take in its front
    // and back edges, and 13.9 lies just inside its side.
    for (const float z : {-23.0f, -20.0f, -17.0f}) {
        EXPECT_FLOAT_EQ(groundOf(level, 10, z), 0) << "flat at z " << z;
        EXPECT_FLOAT_EQ(groundOf(level, 13.9f, z), 0) << "flat's edge at z " << z;
    }
    // A path 4 wide reaches 2 to each side of x -30, so -28.1 is just within it; the depths are
    // its two ends and its middle.
    for (const float z : {0.0f, -25.0f, -50.0f}) {
        EXPECT_FLOAT_EQ(groundOf(level, -30, z), 0) << "path at z " << z;
        EXPECT_FLOAT_EQ(groundOf(level, -28.1f, z), 0) << "path's side at z " << z;
    }
    int raised = 0;
    // Eleven samples along z 10, clear of the flat and the path. Hills cross zero, so only five of
    // them need to differ from it by more than 0.2.
    for (float x = -10; x <= 30; x += 4) raised += std::abs(groundOf(level, x, 10)) > 0.2f;
    EXPECT_GE(raised, 5) << "the open ground should be hilly";
}

TEST(Terrain, TheSameSeedMakesTheSameGroundAndAnotherSeedOther) {
    // Reads the layout anew for each call, so equal heights come from the seed and not from a
    // shared field.
    const auto read = [](const std::string& seed) {
        const auto layouts = readLevelLayouts(
            layout("  <Terrain center=\"0 0 0\" width=\"40\" depth=\"40\" hills=\"3\" seed=\"" +
                   seed + "\"/>\n"));
        return layouts.at(0).parts.all<LayoutTerrain>().at(0)->field->heights();
    };
    EXPECT_EQ(read("7"), read("7"));
    // Guards against a seed that is read but has no effect.
    EXPECT_NE(read("7"), read("8"));
}

// One faulty Terrain element and the fragment its error must contain.
struct BadTerrain {
    const char* name;
    std::string element;
    std::string message;
};

class BadTerrains : public ::testing::TestWithParam<BadTerrain> {};

TEST_P(BadTerrains, AreRefusedNamingTheLineAndTheAttribute) {
    try {
        // Reading alone must refuse the element; no level is built.
        readLevelLayouts(layout(GetParam().element));
        FAIL() << "accepted";
    } catch (const game::ParseError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos)
            << error.what();
    }
}

// The faults cover a missing attribute, a cell of zero, a width beyond the limit, an unknown child
// and a path with too few points. The first case pins only the line, the others the element or
// attribute at fault.
INSTANTIATE_TEST_SUITE_P(
    Terrain, BadTerrains,
    ::testing::Values(
        BadTerrain{"NoWidth", "<Terrain center=\"0 0 0\" depth=\"10\"/>", "line 3"},
        BadTerrain{"ZeroCell", "<Terrain center=\"0 0 0\" width=\"9\" depth=\"9\" cell=\"0\"/>",
                   "<Terrain> cell"},
        // A million samples a side would only take the memory of the machine.
        BadTerrain{"Huge", "<Terrain center=\"0 0 0\" width=\"1e6\" depth=\"9\"/>",
                   "<Terrain> width"},
        BadTerrain{"UnknownChild",
                   "<Terrain center=\"0 0 0\" width=\"9\" depth=\"9\"><Tree/></Terrain>",
                   "<Tree> is not a part of a terrain"},
        BadTerrain{"OnePointPath",
                   "<Terrain center=\"0 0 0\" width=\"9\" depth=\"9\">"
                   "<Path points=\"1 0 1\"/></Terrain>",
                   "<Path> points: two points or more"}),
    support::CaseName{});

}  // namespace
}  // namespace scenes
