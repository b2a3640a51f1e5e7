#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kit {

class PlayerWeapons;

// The kit's menu component that the level holds to arm the player: gives every gun with full
// ammunition. Also reachable by name ("giveAllWeaponsAndAmmo") from the console.
class PlayerMenu : public engine::Component {
public:
    // The player's weapons; found through the scene's FPSPlayer when not set.
    engine::Ref<PlayerWeapons> playerWeapons;

    const engine::Methods& methods() const override;

    void giveAllWeaponsAndAmmo();
};

}  // namespace kit
