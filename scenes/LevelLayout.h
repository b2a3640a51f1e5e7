#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "mission/LevelGun.h"
#include "scenes/parts/Part.h"
#include "scenes/parts/Parts.h"

namespace scenes {

// What the briefing shows; the camera looks from `view` (Euler yaw `viewYaw`) plus `offset`,
// and `firstEnemy` names the enemy that attacks when the briefing closes (none when empty).
struct LayoutBriefing {
    std::string title;
    std::string message;
    std::string hint;
    engine::Vec3 view;
    float viewYaw = 0;
    engine::Vec3 offset;
    std::string firstEnemy;
};

// One campaign level layout as the data file gives it.
struct LevelLayout {
    std::string name;
    game::LevelGun gun = game::LevelGun::Sniper;
    engine::Vec3 start;  // the player's eye
    float startYaw = 0;
    engine::Vec3 movePoint;
    bool runAtStart = false;
    int health = 100;
    int enemyCount = 0;
    bool respawn = false;
    int respawnCount = 0;
    int timerCount = 0;
    bool timeBase = false;
    // The player's gun is silenced: shots alert no enemy.
    bool silenced = false;
    LayoutBriefing briefing;
    LayoutParts parts;  // ground, cover, enemies, hostages, barrels
};

// Reads the layouts of a level file ("Levels/Dunmere"): a root element whose <Level> children
// are the layouts in level order, each holding its <Briefing> and parts of `table`. Throws
// game::ParseError naming the line, the layout and the attribute that is missing, does not parse
// or is out of range, and when an enemy count asks for more kills than the layout has enemies.
std::vector<LevelLayout> readLevelLayouts(std::string_view text, PartTable table = parts::kLevel);

}  // namespace scenes
