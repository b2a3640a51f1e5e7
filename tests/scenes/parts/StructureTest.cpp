/*
 * Checks the path of a structure from its data to the running level: kinds are read from one text,
 * a layout places them by name, and the level builder turns them into blocks, cover points and
 * obstacles. The results are probed with linecasts, a walking agent and the runtime's log. A
 * helper builds a small yard and switches it on, since the physics and navigation checks need a
 * live level. The last group feeds malformed kinds to the reader and checks what the error says.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "opponents/AIController.h"
#include "opponents/WaypointGroup.h"
#include "profile/ParseError.h"
#include "scenes/LevelBuilder.h"
#include "scenes/LevelLayout.h"
#include "scenes/parts/PartBuild.h"
#include "scenes/parts/Structure.h"
#include "tests/support/NamedCases.h"

namespace scenes {
namespace {

using support::PrintTo;

// A wall 6 m wide and 2 m high with two cover points behind it.
const std::string kKinds =
    "<Structures>\n"
    "  <Structure name=\"Wall\">\n"
    "    <Box name=\"Stones\" center=\"0 1 0\" size=\"6 2 1\" look=\"stone\"/>\n"
    "    <Cover position=\"-2 0 -1.5\"/>\n"
    "    <Cover position=\"2 0 -1.5\"/>\n"
    "  </Structure>\n"
    "</Structures>\n";

// A yard of flat ground with one enemy to win it by, far from the parts under test.
std::string layout(const std::string& parts) {
    // The ground spans x from -30 to 30 and z from -50 to 10 with its top at y 0, so the parts
    // under test must be placed within that area.
    return "<Levels>\n<Level name=\"Yard\" enemyCount=\"1\">\n"
           "  <Ground name=\"Ground\" center=\"0 -0.1 -20\" size=\"60 0.2 60\"/>\n"
           "  <Enemy name=\"E\" position=\"20 0 -45\"/>\n" +
           parts + "</Level></Levels>\n";
}

// Keeps the runtime and the structure kinds together, so both live as long as the test uses the
// level.
struct Built {
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    std::vector<StructureKind> kinds = readStructureKinds(kKinds);
};

// Reads the layout, builds it as level 1 at the origin given and switches it on. A parse error in
// the parts is thrown out of here.
Built build(const std::string& parts, engine::Vec3 origin = {}) {
    Built built;
    const auto layouts = readLevelLayouts(layout(parts));
    PartSupplies supplies;
    // Without the supplied kinds, the builder could not resolve the kind name that a Structure
    // element gives.
    supplies.structures = built.kinds;
    buildLevel(*built.runtime, layouts.at(0), 1, origin, supplies);
    built.runtime->findIncludingInactive("Level 1")->setActive(true);
    return built;
}

// Turning by a yaw leaves rounding errors, so positions are compared within a tenth of a
// millimetre.
void expectNear(engine::Vec3 actual, engine::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Turned a quarter to the left, the wall runs along z and its cover lies on the -x side.
TEST(Structure, ItsBlocksAndCoverStandWhereTheDataPutsThem) {
    Built built = build(
        "  <Structure name=\"W\" kind=\"Wall\" position=\"10 0 -20\" yaw=\"90\"/>\n"
        "  <Enemy name=\"Hider\" position=\"0 0 -30\" cover=\"W\"/>\n",
        {400, 0, 0});
    engine::Runtime& runtime = *built.runtime;
    const engine::Object* stones = runtime.findIncludingInactive("Level 1/W/Stones");
    ASSERT_NE(stones, nullptr);
    // The block's centre lies on the turning axis, so the yaw does not move it: 400 + 10, 1, -20.
    expectNear(stones->transform().position(), {410, 1, -20});
    auto& physics = runtime.system<engine::PhysicsWorld>();
    // Turned, the 6 m wall spans z from -23 to -17. The line at -22 hits it, the one at -24 passes
    // a metre beyond its end.
    EXPECT_TRUE(physics.linecast({405, 1, -22}, {415, 1, -22})) << "shots across it stop";
    EXPECT_FALSE(physics.linecast({405, 1, -24}, {415, 1, -24})) << "beside its end they pass";

    auto* ai = runtime.findIncludingInactive("Level 1/Hider")->getComponent<game::AIController>();
    ASSERT_NE(ai, nullptr);
    // The cover attribute names the placed structure W, not its kind, and the enemy gets that
    // structure's cover points as its attack waypoints.
    ASSERT_TRUE(ai->AttackWaypoint);
    const auto& points = ai->AttackWaypoint->points();
    ASSERT_EQ(points.size(), 2u);
    // A quarter turn takes (x, z) to (z, -x): the cover at (-2, -1.5) becomes (-1.5, 2), and added
    // to (410, -20) that is (408.5, -18).
    expectNear(points[0]->transform().position(), {408.5f, 0, -18});
    expectNear(points[1]->transform().position(), {408.5f, 0, -22});
}

TEST(Structure, TheWayPastItGoesRoundIt) {
    Built built = build("  <Structure name=\"W\" kind=\"Wall\" position=\"0 0 -20\"/>\n");
    engine::Runtime& runtime = *built.runtime;
    engine::Object& walker = runtime.createObject("Walker");
    // Start and goal lie on x = 0 on either side of the wall, so the straight line between them
    // runs through its middle.
    walker.transform().setPosition({0, 0, -12});
    auto& agent = walker.addComponent<engine::NavMeshAgent>();
    // The navigation data must be rebuilt with the wall in place before a destination is set, or
    // the path could not take the wall into account.
    runtime.system<engine::NavigationWorld>().rebuild();
    ASSERT_TRUE(agent.setDestination({0, 0, -28}));

    const std::vector<engine::Vec3> corners = agent.pathCorners();
    // Two corners would be just the start and the end, a straight line; a detour needs at least
    // one more.
    ASSERT_GE(corners.size(), 3u) << "a straight way through the wall";
    float widest = 0;
    for (const engine::Vec3& corner : corners) widest = std::max(widest, std::abs(corner.x));
    // The wall reaches from x -3 to 3, so a path round it must go further out than 3 on one side.
    EXPECT_GT(widest, 3.0f) << "the way should pass an end of the wall";
}

// An unknown kind is no parse error: the rest of the level is still built, and the log is the only
// sign of the mistake.
TEST(Structure, AnUnknownKindBuildsNothingAndSaysSo) {
    Built built = build("  <Structure name=\"T\" kind=\"Tower\" position=\"0 0 -20\"/>\n");
    EXPECT_EQ(built.runtime->findIncludingInactive("Level 1/T"), nullptr);
    bool warned = false;
    for (const auto& line : built.runtime->log().lines()) {
        warned = warned || line.text.find("no structure kind 'Tower'") != std::string::npos;
    }
    EXPECT_TRUE(warned);
}

// A malformed text and the part of the error message that must appear for it.
struct BadKinds {
    const char* name;
    std::string text;
    std::string message;
};

class BadStructureKinds : public ::testing::TestWithParam<BadKinds> {};

TEST_P(BadStructureKinds, AreRefusedNamingTheLineAndTheKind) {
    try {
        readStructureKinds(GetParam().text);
        FAIL() << "accepted";
    } catch (const game::ParseError& error) {
        // Looks for a fragment, so the message may say more before and after it.
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos)
            << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Structure, BadStructureKinds,
    ::testing::Values(
        BadKinds{"BoxWithoutLook",
                 "<Structures>\n<Structure name=\"Hut\">\n<Box center=\"0 0 0\" size=\"1 1 1\"/>\n"
                 "</Structure>\n</Structures>\n",
                 "line 3, structure \"Hut\": <Box> look"},
        BadKinds{"NegativeSize",
                 "<Structures>\n<Structure name=\"Hut\">\n"
                 "<Box center=\"0 0 0\" size=\"1 -1 1\" look=\"plank\"/>\n"
                 "</Structure>\n</Structures>\n",
                 "line 3, structure \"Hut\": <Box> size"},
        BadKinds{"AnotherDocument", "<Levels>\n<Level name=\"Hut\"/>\n</Levels>\n",
                 "its root is <Levels>, not <Structures>"},
        BadKinds{"UnknownElement",
                 "<Structures>\n<Structure name=\"Hut\">\n<Door/>\n</Structure>\n</Structures>\n",
                 "is not a part of a structure"}),
    support::CaseName{});

}  // namespace
}  // namespace scenes
