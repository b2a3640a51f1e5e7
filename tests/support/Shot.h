#pragma once

#include "engine/core/Math.h"
#include "opponents/CharacterDamage.h"

namespace support {

// The arguments of CharacterDamage::ApplyDamage by name. The defaults are the player's own
// bullet along +z that counts for the mission, from no particular attacker.
struct Shot {
    float damage = 0;
    engine::Vec3 attackDir{0, 0, 1};
    engine::Vec3 attackerPos{};
    engine::Transform* attacker = nullptr;
    bool isPlayer = true;
    bool isExplosion = false;
    engine::Rigidbody* hitBody = nullptr;
    float bodyForce = 5;
    bool isGameOver = true;  // the hit counts for the mission
};

inline void shoot(game::CharacterDamage& target, const Shot& shot) {
    target.ApplyDamage(shot.damage, shot.attackDir, shot.attackerPos, shot.attacker, shot.isPlayer,
                       shot.isExplosion, shot.hitBody, shot.bodyForce, shot.isGameOver);
}

}  // namespace support
