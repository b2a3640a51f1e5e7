#pragma once

namespace game {

// What an NPC gun aims at when its owner orders a shot: the player, or the hostage it guards.
enum class EnemyAttackType { Attacker = 0, Hostages = 1 };

}  // namespace game
