/*
 * Damages the player and records the hit. Death is checked before the damage, so the killing blow
 * is still recorded while later hits are not.
 */
#include "kit/PlayerDamageReceiver.h"

#include "engine/core/Runtime.h"
#include "kit/FPSPlayer.h"

namespace kit {

void PlayerDamageReceiver::applyDamage(float amount, engine::Transform* attacker, bool melee) {
    FPSPlayer* player = object().getComponentInParent<FPSPlayer>();
    if (!player || player->dead()) return;
    player->applyDamage(amount);
    lastAttacker = attacker ? &attacker->object() : nullptr;
    lastHitWasMelee = melee;
    lastHitTime = runtime().time().time;
}

}  // namespace kit
