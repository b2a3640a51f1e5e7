#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "opponents/EnemyRank.h"
#include "opponents/EnemyType.h"

namespace scenes {

// The gun of an enemy: each shot deals `damage` to twice `damage`; an order fires a burst of
// 1 + `burstShots` + (0 to `randomShots` - 1) shots. Its aim settles: the first shot lands up to
// `firstSpread` metres off, the spread gone `aimTime` seconds later (0: true from the start).
struct LayoutGun {
    float damage = 5;
    int burstShots = 0;
    int randomShots = 0;
    float fireRate = 0.097f;
    float firstSpread = 0;
    float aimTime = 0;
};

// An enemy soldier (<Enemy>). Built on the enemy layer (its kills count) with its capsule,
// navigation agent, animator, voice, gun, damage receiver and AI, its routes beside it; in a scene
// with the campaign HUD it also gets its marker, created once the enemy is first in play. Others
// find it by its name.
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
    // A structure, by name, whose cover points are the attack route instead of `attack`.
    std::string cover;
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

}  // namespace scenes
