/*
 * Checks the reader of campaign layouts in two ways: on short documents written in the tests, for
 * how attributes and parts are read and ordered, and on the shipped document, for rules that make
 * its missions playable. Both go through the same reader, and the parts are then asked for by
 * type, by kind or by name. No scene is built, so a failure here points to the document or its
 * reader.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "scenes/LevelLayout.h"
#include "scenes/parts/Box.h"
#include "scenes/parts/Enemy.h"
#include "scenes/parts/Hostage.h"
#include "scenes/parts/Terrain.h"
#include "support/ShippedCounts.h"

namespace scenes {
namespace {

std::vector<LevelLayout> shipped() {
    // Read straight from the data folder, without a runtime or its resources.
    std::ifstream file(std::filesystem::path(DUNMERE_DATA_DIR) / "Levels" / "Dunmere.xml");
    std::stringstream text;
    text << file.rdbuf();
    return readLevelLayouts(text.str());
}

std::string level(const std::string& attributes, const std::string& content) {
    // The attributes are pasted in as they are, so callers bring their own quotes, and enemyCount
    // as well.
    return "<Levels><Level name=\"L\" " + attributes + ">" + content + "</Level></Levels>";
}

TEST(LevelLayout, ReadsEveryPartOfALayout) {
    const auto layouts = readLevelLayouts(level(
        "gun=\"Assault\" health=\"150\" enemyCount=\"2\" respawn=\"true\" respawnCount=\"1\" "
        "timerCount=\"20\" timeBase=\"true\" silenced=\"true\" start=\"1 1.8 2\" startYaw=\"180\"",
        "<Briefing title=\"T\" message=\"M\" hint=\"H\" firstEnemy=\"A\" offset=\"0 2 6\"/>"
        "<Ground name=\"G\" center=\"0 -0.1 0\" size=\"10 0.2 10\"/>"
        "<Cover name=\"C\" center=\"0 1 -5\" size=\"2 2 1\"/>"
        "<Enemy name=\"A\" kind=\"Sniper\" rank=\"Chiefs\" position=\"0 0 -9\" damage=\"8\" "
        "patrol=\"0 0 -9; 1 0 -9\" sniperDelay=\"4\"/>"
        "<Enemy name=\"B\" kind=\"Hostages\" wave=\"true\"/>"
        "<Hostage name=\"H\" guard=\"B\" killTime=\"6\"/><Barrel position=\"2 0 -9\"/>"));
    ASSERT_EQ(layouts.size(), 1u);
    const LevelLayout& layout = layouts[0];
    EXPECT_EQ(layout.gun, game::LevelGun::Assault);
    EXPECT_TRUE(layout.respawn && layout.timeBase && layout.silenced);
    EXPECT_EQ(layout.start, (engine::Vec3{1, 1.8f, 2}));
    EXPECT_EQ(layout.briefing.firstEnemy, "A");
    // Ground and cover are both read as boxes and come back from one query; only the walkable flag
    // tells them apart.
    const auto boxes = layout.parts.all<LayoutBox>();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[0]->walkable);
    EXPECT_FALSE(boxes[1]->walkable);
    const auto enemies = layout.parts.all<LayoutEnemy>();
    ASSERT_EQ(enemies.size(), 2u);
    EXPECT_EQ(enemies[0]->kind, game::EnemyType::Sniper);
    EXPECT_EQ(enemies[0]->rank, game::EnemyRank::Chiefs);
    // Semicolons separate the points of a route, so "0 0 -9; 1 0 -9" gives two.
    EXPECT_EQ(enemies[0]->patrol.size(), 2u);
    EXPECT_EQ(enemies[0]->gun.damage, 8);
    EXPECT_TRUE(enemies[1]->wave);
    EXPECT_EQ(layout.parts.all<LayoutHostage>().at(0)->guard, "B");
    // Barrels are counted by their entry in the table of kinds, not by a type as the parts above
    // are.
    EXPECT_EQ(layout.parts.count(parts::kBarrel), 1);
}

// Parts are kept in build order, whatever their order in the document: the table's order, then
// the document's among parts of one kind.
TEST(LevelLayout, KeepsPartsInTheTablesOrder) {
    // The document lists its parts nearly backwards, so keeping the document's order would fail.
    // C2 stands before C1 to show that parts of one kind are not sorted by name.
    const auto layouts = readLevelLayouts(
        level("enemyCount=\"1\"",
              "<Barrel position=\"0 0 0\"/><Hostage name=\"H\" guard=\"E\"/>"
              "<Enemy name=\"E\"/><Cover name=\"C2\" center=\"0 0 0\" size=\"1 1 1\"/>"
              "<Ground name=\"G\" center=\"0 0 0\" size=\"1 1 1\"/>"
              "<Cover name=\"C1\" center=\"0 0 0\" size=\"1 1 1\"/>"));
    std::vector<std::string_view> kinds;
    for (const LayoutPart& part : layouts.at(0).parts.list()) kinds.push_back(part.kind->element);
    EXPECT_EQ(kinds, (std::vector<std::string_view>{"Ground", "Cover", "Cover", "Enemy", "Hostage",
                                                    "Barrel"}));
    const auto covers = layouts.at(0).parts.all<LayoutBox>();
    // The query returns the ground box too, at index 0, so the covers start at index 1.
    EXPECT_EQ(covers.at(1)->name, "C2");
    EXPECT_EQ(covers.at(2)->name, "C1");
}

// Kills needed are every enemy of the layout, its reinforcement wave included, and the wave
// comes before the last kill.
TEST(LevelLayout, EveryShippedLayoutCanBeWonByKillingAllItsEnemies) {
    const auto layouts = shipped();
    ASSERT_EQ(static_cast<int>(layouts.size()), support::levelCounts().campaignLayouts());
    // With no layouts the loop below would check nothing and still pass.
    ASSERT_FALSE(layouts.empty());
    for (const LevelLayout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        const auto enemies = layout.parts.all<LayoutEnemy>();
        // Stricter than the reader, which refuses only a target it cannot reach or one of zero:
        // here the two numbers must be equal.
        EXPECT_EQ(layout.enemyCount, static_cast<int>(enemies.size()));
        const auto boxes = layout.parts.all<LayoutBox>();
        // Either a terrain or at least one walkable box will do as ground to stand on.
        const bool hasGround = !layout.parts.all<LayoutTerrain>().empty() ||
                               std::any_of(boxes.begin(), boxes.end(),
                                           [](const LayoutBox* box) { return box->walkable; });
        EXPECT_TRUE(hasGround);
        if (layout.respawn) {
            // The comparison is strict: with two enemies the wave may be set at one, but not at
            // two.
            EXPECT_LT(layout.respawnCount, layout.enemyCount);
        }
        EXPECT_FALSE(layout.briefing.title.empty() || layout.briefing.message.empty());
        for (const LayoutHostage* hostage : layout.parts.all<LayoutHostage>()) {
            // The guard is stored only as a name, so it has to match an enemy of the same layout.
            EXPECT_TRUE(layout.parts.named<LayoutEnemy>(hostage->guard)) << hostage->name;
        }
    }
}

TEST(LevelLayout, TheShippedLayoutsOfferEveryKindOfMission) {
    const auto layouts = shipped();
    std::set<game::EnemyType> kinds;
    std::set<std::string> names;
    // Each flag is gathered over all layouts, so one layout with the feature is enough. The timed
    // rescue is the exception in that a time limit and a hostage must meet in the same layout.
    bool timedRescue = false, wave = false, barrels = false, silenced = false, run = false;
    std::size_t densest = 0;
    for (const LevelLayout& layout : layouts) {
        names.insert(layout.name);
        const auto enemies = layout.parts.all<LayoutEnemy>();
        for (const LayoutEnemy* enemy : enemies) kinds.insert(enemy->kind);
        timedRescue |= layout.timeBase && layout.parts.count(parts::kHostage) > 0;
        wave |= layout.respawn;
        barrels |= layout.parts.count(parts::kBarrel) > 0;
        silenced |= layout.silenced;
        run |= layout.runAtStart;
        densest = std::max(densest, enemies.size());
    }
    // The set drops duplicates, so equal sizes mean that no two layouts share a name.
    EXPECT_EQ(names.size(), layouts.size());
    for (auto kind : {game::EnemyType::Attacking, game::EnemyType::Static, game::EnemyType::Sniper,
                      game::EnemyType::Hostages, game::EnemyType::MoveLeftRight}) {
        EXPECT_TRUE(kinds.contains(kind)) << static_cast<int>(kind);
    }
    EXPECT_TRUE(timedRescue && wave && barrels && silenced && run);
    // At least one layout must hold thirty enemies or more; the others may be smaller.
    EXPECT_GE(densest, 30u);
}

}  // namespace
}  // namespace scenes
