/*
 * Leads step by step from the scene to the player's gun: the camera gives the weapon set, which
 * gives the weapon in use. The two later steps accept null, so the calls can be chained unchecked.
 */
#include "opponents/KitPlayer.h"

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "kit/CameraControl.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponBehavior.h"

namespace game {

kit::CameraControl* mainKitCamera(engine::Runtime& runtime) {
    if (const engine::Camera* camera = engine::Camera::main(runtime)) {
        if (auto* control = camera->object().getComponent<kit::CameraControl>()) return control;
    }
    return runtime.findObjectOfType<kit::CameraControl>();
}

kit::PlayerWeapons* playerWeaponsOf(const kit::CameraControl* camera) {
    if (!camera || !camera->weaponObj) return nullptr;
    return camera->weaponObj->getComponentInChildren<kit::PlayerWeapons>(true);
}

const kit::WeaponBehavior* firingWeapon(const kit::PlayerWeapons* weapons) {
    const kit::WeaponBehavior* weapon = weapons ? weapons->currentWeaponBehavior() : nullptr;
    // An idle weapon also gives nullptr, so a non-null result means gunfire.
    return weapon && weapon->shooting ? weapon : nullptr;
}

}  // namespace game
