#pragma once

namespace game {

// Kind of an enemy soldier, chosen by the level layout; it picks what the enemy's AI does
// when it walks, is alerted and fires. Rocket and HideLeftRight have only the reactions common
// to every kind.
enum class EnemyType {
    Attacking = 0,
    Static = 1,
    Sniper = 2,
    Hostages = 3,
    Rocket = 4,
    MoveLeftRight = 5,
    HideLeftRight = 6,
};

}  // namespace game
