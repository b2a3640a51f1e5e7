/*
 * Compares the campaign layouts with the mission catalogue in both directions and returns the
 * mismatches as readable lines. It loads both from the same data directory through a temporary
 * runtime, then goes through the three series and checks each layout against the level with its
 * number. After that it looks for catalogue levels beyond the last layout. An empty result means
 * that none of these checks found a difference.
 */
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "mission/LevelCounts.h"
#include "opponents/EnemyRank.h"
#include "profile/GameDataReader.h"
#include "scenes/LevelLayout.h"
#include "scenes/parts/Enemy.h"

namespace support {

// What is wrong between the campaign layouts of `dataDir` and its mission catalogue, one line a
// fault, naming the series and the level: every layout must be a level of each campaign series
// and show there what it plays (the enemy counts by rank, the gun type and a gun of that type).
inline std::vector<std::string> catalogueProblems(
    const std::filesystem::path& dataDir = DUNMERE_DATA_DIR) {
    engine::RuntimeOptions options;
    options.dataDir = dataDir;
    engine::Runtime runtime(std::move(options));
    auto& catalogue = runtime.createObject("GameDataReader").addComponent<game::GameDataReader>();
    const auto layouts =
        scenes::readLevelLayouts(*runtime.resources().text(game::kCampaignLayoutsResource));
    std::vector<std::string> problems;
    const game::GameDataReader::Seasons* season = catalogue.findSeason("Dunmere");
    // Without the season there is nothing to compare, so this is the only line returned.
    if (!season) return {"the catalogue has no season Dunmere"};
    for (const char* seriesName : {"Primary", "Support", "Daily"}) {
        const std::string named = std::string("Dunmere ") + seriesName;
        const auto* series = season->findSeries(seriesName);
        if (!series) {
            problems.push_back("the catalogue has no series " + named);
            continue;
        }
        for (std::size_t i = 0; i < layouts.size(); ++i) {
            const scenes::LevelLayout& layout = layouts[i];
            // Layouts are stored from 0 while catalogue levels count from 1, so layouts[0] is
            // checked against level 1.
            const int number = static_cast<int>(i) + 1;
            const std::string where = named + " level " + std::to_string(number);
            const auto* mission = series->findLevel(number);
            if (!mission) {
                problems.push_back(named + " has no level " + std::to_string(number) +
                                   " for the layout '" + layout.name + "'");
                continue;
            }
            // Counts the enemies placed in the layout by rank name. Looking up a rank that was
            // never counted yields 0, so the comparisons below need no separate test for absent
            // ranks.
            std::map<std::string, int> ranks;
            for (const scenes::LayoutEnemy* enemy : layout.parts.all<scenes::LayoutEnemy>())
                ++ranks[std::string(game::rankName(enemy->rank))];
            const std::pair<const char*, int> counts[] = {{"Chiefs", mission->Chiefs},
                                                          {"Commandors", mission->Commandors},
                                                          {"Soldiers", mission->Soldiers},
                                                          {"Rangers", mission->Rangers}};
            int listed = 0;
            for (const auto& [rank, count] : counts) {
                listed += count;
                // A mission listing 2 Soldiers for a layout that places 3 gives "lists 2 Soldiers,
                // its layout has 3".
                if (count != ranks[rank]) {
                    problems.push_back(where + " lists " + std::to_string(count) + " " + rank +
                                       ", its layout has " + std::to_string(ranks[rank]));
                }
            }
            // A separate check from the ranks: the four listed counts are summed and compared with
            // the kills the layout asks for, not with the enemies it places. Counts of 1, 0, 4 and
            // 2 need an enemyCount of 7.
            if (listed != layout.enemyCount) {
                problems.push_back(where + " lists " + std::to_string(listed) +
                                   " enemies, its layout needs " +
                                   std::to_string(layout.enemyCount) + " kills");
            }
            // The main target is a rank name, and at least one enemy of that rank must be placed.
            if (ranks[mission->MainTarget] == 0) {
                problems.push_back(where + ": its layout has no " + mission->MainTarget);
            }
            // Every gun setting other than Sniper counts as "Rifle".
            const char* type = layout.gun == game::LevelGun::Sniper ? "Sniper" : "Rifle";
            if (mission->GunType != type) {
                problems.push_back(where + " names the gun type " + mission->GunType +
                                   ", its layout plays " + type);
            }
            // The gun is searched under the type the mission names, not the one the layout plays,
            // so a wrong type and a missing gun are reported independently. An unknown type ends
            // in the same message as an unknown gun.
            const auto* category = catalogue.findCategory(mission->GunType);
            if (!category || !category->findGun(mission->Gun)) {
                problems.push_back(where + ": no " + mission->GunType + " gun " + mission->Gun);
            }
        }
        // The reverse direction: with 10 layouts, a catalogue level 11 is reported here, since the
        // loop above never asks for it.
        for (const auto& mission : series->listOfLevels) {
            if (mission.levelNo > static_cast<int>(layouts.size())) {
                problems.push_back(named + " level " + std::to_string(mission.levelNo) +
                                   " has no layout");
            }
        }
    }
    return problems;
}

}  // namespace support
