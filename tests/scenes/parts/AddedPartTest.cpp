// A new kind of layout part is this one file: its value, reader and builder, and a table of the
// shipped parts with it added. Nothing else in the tree knows of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "profile/ParseError.h"
#include "scenes/LayoutAttributes.h"
#include "scenes/LevelBuilder.h"
#include "scenes/LevelLayout.h"
#include "scenes/parts/PartBuild.h"

namespace scenes {
namespace {

struct AmmoCrate {
    engine::Vec3 position;
    // Kept when the element has no rounds attribute.
    int rounds = 30;
};

AmmoCrate readCrate(const pugi::xml_node& node) {
    // Only the position is required; without this check a crate lacking one would stay at the
    // default position unnoticed.
    requireAttributes(node, {"position"});
    AmmoCrate crate;
    readVec3(node, "position", crate.position);
    // Values outside 1 to 500 are refused with a parse error, which the bad-input test provokes
    // with 0.
    readInt(node, "rounds", crate.rounds, Bounds{1, 500});
    return crate;
}

// The number goes into the name, so several crates in a level can be told apart: AmmoCrate1,
// AmmoCrate2.
void buildCrate(const AmmoCrate& crate, PartBuild& into) {
    engine::Object& object =
        into.runtime.createObject("AmmoCrate" + std::to_string(into.number), &into.group);
    // Positions in the layout are relative to the level, so the level's origin is added here.
    object.transform().setPosition(into.origin + crate.position);
    object.addComponent<engine::BoxCollider>(engine::Vec3{1, 0.5f, 0.5f});
}

// Ties the element name to its value type, reader and builder. The table holds a pointer to this
// object, so it must outlive the table.
const PartKind kAmmoCrate = partKind<AmmoCrate, readCrate, buildCrate>("AmmoCrate");

// Copies the shipped table and adds the crate to the copy; the shipped one stays as it is, which
// the last test relies on.
std::vector<const PartKind*> withCrates() {
    std::vector<const PartKind*> table(parts::kLevel.begin(), parts::kLevel.end());
    table.push_back(&kAmmoCrate);
    return table;
}

std::string depot(const std::string& crates) {
    return "<Levels>\n<Level name=\"Depot\" enemyCount=\"1\">\n  <Enemy name=\"E\"/>\n" + crates +
           "</Level></Levels>\n";
}

// The second crate leaves out its rounds to exercise the default of 30.
const std::string kTwoCrates =
    "  <AmmoCrate position=\"2 0 -5\" rounds=\"60\"/>\n  <AmmoCrate position=\"-2 0 -5\"/>\n";

TEST(AddedPart, IsReadAndBuiltWithTheLayout) {
    const auto table = withCrates();
    const auto layouts = readLevelLayouts(depot(kTwoCrates), table);
    const auto crates = layouts.at(0).parts.all<AmmoCrate>();
    ASSERT_EQ(crates.size(), 2u);
    EXPECT_EQ(crates[0]->rounds, 60);
    EXPECT_EQ(crates[1]->rounds, 30);

    engine::Runtime runtime(engine::RuntimeOptions{});
    buildLevel(runtime, layouts[0], 1, {400, 0, 0}, PartSupplies{});
    const engine::Object* second = runtime.findIncludingInactive("Level 1/AmmoCrate2");
    ASSERT_NE(second, nullptr);
    // The origin's 400 plus the crate's own -2 gives 398.
    EXPECT_EQ(second->transform().position(), (engine::Vec3{398, 0, -5}));
    EXPECT_NE(second->getComponent<engine::BoxCollider>(), nullptr);
    EXPECT_NE(runtime.findIncludingInactive("Level 1/AmmoCrate1"), nullptr);
}

TEST(AddedPart, ItsBadInputNamesTheLineTheLayoutAndTheAttribute) {
    const auto table = withCrates();
    try {
        readLevelLayouts(depot("  <AmmoCrate position=\"0 0 0\" rounds=\"0\"/>\n"), table);
        // Reached only if the reader did not throw.
        FAIL() << "accepted";
    } catch (const game::ParseError& error) {
        EXPECT_NE(std::string(error.what()).find("line 4, layout \"Depot\": <AmmoCrate> rounds"),
                  std::string::npos)
            << error.what();
    }
}

TEST(AddedPart, IsRefusedWhereTheTableDoesNotHoldIt) {
    // Read without the extended table, the same text is refused and the unknown element is not
    // silently skipped.
    EXPECT_THROW(readLevelLayouts(depot(kTwoCrates)), game::ParseError);
}

}  // namespace
}  // namespace scenes
