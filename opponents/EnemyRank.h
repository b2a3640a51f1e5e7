#pragma once

namespace game {

// Rank of an enemy, given by the level layout; it chooses which kill counters a counting kill
// advances. Commandors have no counter of their own and count only as an enemy.
enum class EnemyRank { Soldiers, Chiefs, Rangers, Commandors };

}  // namespace game
