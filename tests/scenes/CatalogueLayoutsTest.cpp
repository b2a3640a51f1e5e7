/*
 * Compares the mission catalogue with the level layouts, two sets of data that are read separately
 * and must agree. A GameDataReader in a bare runtime supplies the catalogue, and readLevelLayouts
 * parses the "Levels/Dunmere" text. The three series are checked against the same list of layouts,
 * matched by level number, so a change to a layout's enemies or gun has to be repeated in all
 * three series.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "opponents/EnemyRank.h"
#include "profile/GameDataReader.h"
#include "scenes/LevelLayout.h"

namespace scenes {
namespace {

// What the mission selection shows for a campaign mission is what its layout plays: the enemy
// counts by rank, the gun type and a gun of that type. The rewards are the catalogue's own.
TEST(CatalogueAndLayouts, EveryCampaignMissionShowsWhatItsLayoutPlays) {
    engine::RuntimeOptions options;
    options.dataDir = DUNMERE_DATA_DIR;
    engine::Runtime runtime(std::move(options));
    auto& catalogue = runtime.createObject("GameDataReader").addComponent<game::GameDataReader>();
    const auto layouts = readLevelLayouts(*runtime.resources().text("Levels/Dunmere"));
    const game::GameDataReader::Seasons* season = catalogue.findSeason("Dunmere");
    ASSERT_NE(season, nullptr);
    for (const char* seriesName : {"Primary", "Support", "Daily"}) {
        const auto* series = season->findSeries(seriesName);
        ASSERT_NE(series, nullptr) << seriesName;
        ASSERT_EQ(series->listOfLevels.size(), layouts.size()) << seriesName;
        for (const auto& mission : series->listOfLevels) {
            // Level numbers start at 1 and the list at 0, so level 3 reads layouts[2]. A number
            // outside the list makes at() throw instead of reading past the end.
            const LevelLayout& layout = layouts.at(static_cast<std::size_t>(mission.levelNo - 1));
            const std::string where =
                std::string(seriesName) + " level " + std::to_string(mission.levelNo);
            // Counted afresh for each mission. Looking up a rank with no enemies yields 0, which
            // is what the catalogue must then show.
            std::map<std::string, int> ranks;
            for (const auto& enemy : layout.enemies)
                ++ranks[std::string(game::rankName(enemy.rank))];
            EXPECT_EQ(mission.Chiefs, ranks["Chiefs"]) << where;
            EXPECT_EQ(mission.Commandors, ranks["Commandors"]) << where;
            EXPECT_EQ(mission.Soldiers, ranks["Soldiers"]) << where;
            EXPECT_EQ(mission.Rangers, ranks["Rangers"]) << where;
            EXPECT_EQ(mission.Chiefs + mission.Commandors + mission.Soldiers + mission.Rangers,
                      layout.enemyCount)
                << where;
            // MainTarget is itself a rank name, so a misspelt one also counts 0 and fails here.
            EXPECT_GT(ranks[mission.MainTarget], 0) << where << ": no " << mission.MainTarget;
            // Any gun other than Sniper is expected under "Rifle", Assault included.
            const char* type = layout.gun == game::LevelGun::Sniper ? "Sniper" : "Rifle";
            EXPECT_EQ(mission.GunType, type) << where;
            const auto* category = catalogue.findCategory(mission.GunType);
            ASSERT_NE(category, nullptr) << where;
            EXPECT_NE(category->findGun(mission.Gun), nullptr) << where << ": " << mission.Gun;
        }
    }
}

}  // namespace
}  // namespace scenes
