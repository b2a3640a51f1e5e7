#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "mission/LevelGun.h"
#include "opponents/EnemyRank.h"
#include "opponents/EnemyType.h"

namespace scenes {

// A box of level geometry: walkable ground, or cover that blocks shots and is cut out of the
// navigation mesh. Positions of a layout are relative to the layout's origin.
struct LayoutBox {
    std::string name;
    engine::Vec3 center;
    engine::Vec3 size;
    bool walkable = false;
};

// The gun of an enemy: each shot deals `damage` to twice `damage`; an order fires a burst of
// 1 + `burstShots` + (0 to `randomShots` - 1) shots.
struct LayoutGun {
    float damage = 5;
    int burstShots = 0;
    int randomShots = 0;
    float fireRate = 0.097f;
};

struct LayoutEnemy {
    std::string name;
    game::EnemyType kind = game::EnemyType::Attacking;
    game::EnemyRank rank = game::EnemyRank::Soldiers;
    engine::Vec3 position;
    float yaw = 0;
    float hitPoints = 100;
    // Comes with the reinforcement wave instead of at the start.
    bool wave = false;
    bool alertAtStart = false;
    bool canCrouch = true;
    std::vector<engine::Vec3> patrol;
    std::vector<engine::Vec3> attack;
    float walkSpeed = 1;
    float runSpeed = 3;
    float attackTime = 8.2f;
    float waitOnTarget = 1;
    float fireInterval = 1.5f;  // seconds between orders while firing from a stop
    float sniperDelay = 10;
    float hostageFireTime = 10;
    float coverIn = 4;
    float coverOut = 4;
    LayoutGun gun;
};

// A hostage and the enemy (by name) that guards it.
struct LayoutHostage {
    std::string name;
    std::string guard;
    engine::Vec3 position;
    float yaw = 0;
    float hitPoints = 10;
    float killTime = 10;
};

struct LayoutBarrel {
    engine::Vec3 position;
};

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
    std::vector<LayoutBox> boxes;
    std::vector<LayoutEnemy> enemies;
    std::vector<LayoutHostage> hostages;
    std::vector<LayoutBarrel> barrels;
};

// Reads the layouts of a level file ("Levels/Dunmere"): a root element whose <Level> children
// are the layouts in level order. Throws game::ParseError naming the element and attribute that
// do not parse, and when an enemy count asks for more kills than the layout has enemies.
std::vector<LevelLayout> readLevelLayouts(std::string_view text);

}  // namespace scenes
