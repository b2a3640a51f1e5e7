#pragma once

namespace game {

// Weapon a campaign layout hands the player at its start.
enum class LevelGun { Sniper = 0, Assault = 1 };

}  // namespace game
