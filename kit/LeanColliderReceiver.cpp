/*
 * Forwards damage unchanged to the player; without an FPSPlayer above it, the damage is dropped.
 */
#include "kit/LeanColliderReceiver.h"

#include "engine/core/Object.h"
#include "kit/FPSPlayer.h"

namespace kit {

void LeanColliderReceiver::applyDamage(float amount) {
    if (FPSPlayer* player = object().getComponentInParent<FPSPlayer>()) player->applyDamage(amount);
}

}  // namespace kit
