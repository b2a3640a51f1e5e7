#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "profile/ParseError.h"
#include "scenes/LevelLayout.h"
#include "support/ShippedCounts.h"

namespace scenes {
namespace {

std::vector<LevelLayout> shipped() {
    std::ifstream file(std::string(DUNMERE_DATA_DIR) + "/Levels/Dunmere.xml");
    std::stringstream text;
    text << file.rdbuf();
    return readLevelLayouts(text.str());
}

std::string level(const std::string& attributes, const std::string& content) {
    return "<Levels><Level name=\"L\" " + attributes + ">" + content + "</Level></Levels>";
}

constexpr const char* kOneEnemy = "<Enemy name=\"E\"/>";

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
    ASSERT_EQ(layout.boxes.size(), 2u);
    EXPECT_TRUE(layout.boxes[0].walkable);
    EXPECT_FALSE(layout.boxes[1].walkable);
    ASSERT_EQ(layout.enemies.size(), 2u);
    EXPECT_EQ(layout.enemies[0].kind, game::EnemyType::Sniper);
    EXPECT_EQ(layout.enemies[0].rank, game::EnemyRank::Chiefs);
    EXPECT_EQ(layout.enemies[0].patrol.size(), 2u);
    EXPECT_EQ(layout.enemies[0].gun.damage, 8);
    EXPECT_TRUE(layout.enemies[1].wave);
    EXPECT_EQ(layout.hostages.at(0).guard, "B");
    EXPECT_EQ(layout.barrels.size(), 1u);
}

TEST(LevelLayout, RefusesDataThatDoesNotParseNamingWhere) {
    struct Case {
        std::string text;
        std::string named;
    };
    const Case cases[] = {
        {level("enemyCount=\"1\" start=\"1 2\"", kOneEnemy), "start"},
        {level("enemyCount=\"1\" runAtStart=\"yes\"", kOneEnemy), "runAtStart"},
        {level("enemyCount=\"1\" gun=\"Bow\"", kOneEnemy), "gun"},
        {level("enemyCount=\"1\"", "<Enemy name=\"E\" kind=\"Tank\"/>"), "kind"},
        {level("enemyCount=\"1\"", "<Enemy name=\"E\" patrol=\"0 0 1; 2 x 0\"/>"), "patrol"},
        {level("enemyCount=\"1\"", "<Enemy name=\"E\"/><Tree/>"), "Tree"},
        // A kill target the layout cannot reach would make the level unwinnable.
        {level("enemyCount=\"2\"", kOneEnemy), "enemyCount"},
        {level("enemyCount=\"0\"", kOneEnemy), "enemyCount"},
        {"<Levels><Level", "XML"},
    };
    for (const Case& c : cases) {
        try {
            readLevelLayouts(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const game::ParseError& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos)
                << error.what() << " for " << c.text;
        }
    }
}

// Kills needed are every enemy of the layout, its reinforcement wave included, and the wave
// comes before the last kill.
TEST(LevelLayout, EveryShippedLayoutCanBeWonByKillingAllItsEnemies) {
    const auto layouts = shipped();
    ASSERT_EQ(static_cast<int>(layouts.size()), support::levelCounts().campaignLayouts());
    ASSERT_FALSE(layouts.empty());
    for (const LevelLayout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        EXPECT_EQ(layout.enemyCount, static_cast<int>(layout.enemies.size()));
        const bool hasGround = std::any_of(layout.boxes.begin(), layout.boxes.end(),
                                           [](const LayoutBox& box) { return box.walkable; });
        EXPECT_TRUE(hasGround);
        if (layout.respawn) {
            EXPECT_LT(layout.respawnCount, layout.enemyCount);
        }
        EXPECT_FALSE(layout.briefing.title.empty() || layout.briefing.message.empty());
        for (const LayoutHostage& hostage : layout.hostages) {
            const bool guarded =
                std::any_of(layout.enemies.begin(), layout.enemies.end(),
                            [&](const LayoutEnemy& enemy) { return enemy.name == hostage.guard; });
            EXPECT_TRUE(guarded) << hostage.name;
        }
    }
}

TEST(LevelLayout, TheShippedLayoutsOfferEveryKindOfMission) {
    const auto layouts = shipped();
    std::set<game::EnemyType> kinds;
    std::set<std::string> names;
    bool timedRescue = false, wave = false, barrels = false, silenced = false, run = false;
    std::size_t densest = 0;
    for (const LevelLayout& layout : layouts) {
        names.insert(layout.name);
        for (const LayoutEnemy& enemy : layout.enemies) kinds.insert(enemy.kind);
        timedRescue |= layout.timeBase && !layout.hostages.empty();
        wave |= layout.respawn;
        barrels |= !layout.barrels.empty();
        silenced |= layout.silenced;
        run |= layout.runAtStart;
        densest = std::max(densest, layout.enemies.size());
    }
    EXPECT_EQ(names.size(), layouts.size());
    for (auto kind : {game::EnemyType::Attacking, game::EnemyType::Static, game::EnemyType::Sniper,
                      game::EnemyType::Hostages, game::EnemyType::MoveLeftRight}) {
        EXPECT_TRUE(kinds.contains(kind)) << static_cast<int>(kind);
    }
    EXPECT_TRUE(timedRescue && wave && barrels && silenced && run);
    EXPECT_GE(densest, 30u);
}

}  // namespace
}  // namespace scenes
