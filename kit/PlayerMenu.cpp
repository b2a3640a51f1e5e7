/*
 * Arms the player through PlayerWeapons, which it looks up when unset and then keeps, and logs a
 * warning when there is none.
 */
#include "kit/PlayerMenu.h"

#include "engine/core/Runtime.h"
#include "kit/FPSPlayer.h"
#include "kit/PlayerWeapons.h"

namespace kit {

const engine::Methods& PlayerMenu::methods() const {
    // Built on the first call and shared by all instances; the base component's table is passed in
    // to be extended.
    static const engine::Methods table(
        Component::methods(),
        {engine::method("giveAllWeaponsAndAmmo", &PlayerMenu::giveAllWeaponsAndAmmo)});
    return table;
}

void PlayerMenu::giveAllWeaponsAndAmmo() {
    if (!playerWeapons) {
        const FPSPlayer* player = runtime().findObjectOfType<FPSPlayer>();
        playerWeapons = player ? player->weapons() : nullptr;
    }
    if (playerWeapons) {
        playerWeapons->giveAllWeaponsAndAmmo();
    } else {
        runtime().log().warning("PlayerMenu: no player weapons to arm");
    }
}

}  // namespace kit
