/*
 * Builds the two stock guns by filling in a WeaponBehavior on a new child of the weapon object. A
 * shared helper creates the child and sets its name and sounds, then each public function sets the
 * figures of its gun. Fields that neither sets keep the defaults of WeaponBehavior, such as one
 * pellet per shot.
 */
#include "kit/StandardWeapons.h"

#include "engine/core/Runtime.h"
#include "kit/WeaponBehavior.h"

namespace kit {

namespace {

WeaponBehavior& addWeapon(engine::Object& weaponObj, const char* name, const char* shot) {
    engine::Object& gun = weaponObj.runtime().createObject(name, &weaponObj);
    // Switched off before the component goes on, because only the current gun's object may be
    // active.
    gun.setActive(false);
    auto& weapon = gun.addComponent<WeaponBehavior>();
    weapon.weaponName = name;
    weapon.fireSnd = engine::makeAudioClip(shot, 0.8f);
    weapon.reloadSnd = engine::makeAudioClip("reload", 0.6f);
    weapon.emptySnd = engine::makeAudioClip("empty_click", 0.1f);
    return weapon;
}

}  // namespace

WeaponBehavior& addAssaultRifle(engine::Object& weaponObj) {
    WeaponBehavior& rifle = addWeapon(weaponObj, "AssaultRifle", "rifle_shot");
    rifle.slot = 1;
    rifle.bulletsPerClip = rifle.bulletsLeft = 30;
    rifle.ammo = 120;
    rifle.maxAmmo = 240;
    rifle.fireRate = 0.1f;
    rifle.reloadTime = 2;
    rifle.damage = 25;
    rifle.spread = 1.5f;
    rifle.zoomSpread = 0.4f;
    rifle.zoomFOV = 45;
    return rifle;
}

WeaponBehavior& addSniperRifle(engine::Object& weaponObj) {
    WeaponBehavior& rifle = addWeapon(weaponObj, "SniperRifle", "sniper_shot");
    rifle.slot = 2;
    rifle.bulletsPerClip = rifle.bulletsLeft = 5;
    rifle.ammo = 20;
    rifle.maxAmmo = 40;
    rifle.fireRate = 1.2f;
    rifle.semiAuto = true;
    rifle.reloadTime = 3;
    rifle.damage = 120;
    rifle.range = 1000;
    rifle.force = 6;
    rifle.spread = 3;
    // A zero cone sends scoped shots exactly along the view.
    rifle.zoomSpread = 0;
    rifle.zoomFOV = 8;
    return rifle;
}

}  // namespace kit
