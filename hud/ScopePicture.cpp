/*
 * Follows the player to the held gun in each late update and switches the scope picture to match.
 */
#include "hud/ScopePicture.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "kit/FPSPlayer.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponBehavior.h"

namespace game {

void ScopePicture::start() {
    if (!player) player = runtime().findObjectOfType<kit::FPSPlayer>();
}

void ScopePicture::lateUpdate() {
    const kit::PlayerWeapons* weapons = player ? player->weapons() : nullptr;
    const kit::WeaponBehavior* gun = weapons ? weapons->currentWeaponBehavior() : nullptr;
    // With no player, weapons or gun to ask, the picture counts as shown.
    const bool shown = !gun || gun->scope;
    if (scope && scope->activeSelf() != shown) scope->setActive(shown);
}

}  // namespace game
