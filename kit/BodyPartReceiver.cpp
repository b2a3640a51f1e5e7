/*
 * Builds a BodyPartHit from the raw damage, adds it to the running total and passes it on; 40
 * damage with a multiplier of 2 counts as 80.
 */
#include "kit/BodyPartReceiver.h"

#include "engine/core/Object.h"

namespace kit {

void BodyPartReceiver::applyDamage(float damage, engine::Vec3 direction,
                                   engine::Vec3 attackerPosition, engine::Transform* attacker,
                                   bool fromPlayer, bool explosion) {
    BodyPartHit hit{damage * damageMultiplier,
                    direction,
                    attackerPosition,
                    attacker ? &attacker->object() : nullptr,
                    fromPlayer,
                    explosion};
    // Counted even when no `forward` is set.
    damageTaken += hit.damage;
    if (forward) forward(hit);
}

}  // namespace kit
