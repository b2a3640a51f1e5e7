/*
 * Defines the two stock guns as plain GunStats values and turns each into a child of the weapon
 * object. The stats are kept apart from the building, so a caller can take a gun's numbers without
 * creating an object.
 */
#include "kit/StandardWeapons.h"

#include "engine/core/Runtime.h"
#include "kit/GunStats.h"
#include "kit/WeaponBehavior.h"

namespace kit {

namespace {

WeaponBehavior& addWeapon(engine::Object& weaponObj, int slot, const GunStats& stats) {
    engine::Object& gun = weaponObj.runtime().createObject(stats.name, &weaponObj);
    // Switched off before the component is added, so the gun is inactive from the start and does
    // not run until it is selected.
    gun.setActive(false);
    auto& weapon = gun.addComponent<WeaponBehavior>();
    weapon.slot = slot;
    weapon.fit(stats);
    return weapon;
}

}  // namespace

GunStats assaultRifleStats() {
    GunStats rifle;
    rifle.name = "AssaultRifle";
    rifle.clip = 30;
    rifle.reserve = 240;
    rifle.fireInterval = 0.1f;
    rifle.reloadTime = 2;
    rifle.damage = 25;
    // With both distances equal there is no falloff: damageAt returns the full 25 over the whole
    // range.
    rifle.range = rifle.fullDamageRange = 300;
    rifle.hipSpread = 1.5f;
    rifle.sightSpread = 0.4f;
    rifle.sightFov = 45;
    return rifle;
}

GunStats sniperRifleStats() {
    GunStats rifle;
    rifle.name = "SniperRifle";
    rifle.clip = 5;
    rifle.reserve = 40;
    rifle.fireInterval = 1.2f;
    rifle.semiAuto = true;
    rifle.reloadTime = 3;
    rifle.damage = 120;
    rifle.range = rifle.fullDamageRange = 1000;
    rifle.force = 6;
    rifle.hipSpread = 3;
    rifle.sightSpread = 0;
    rifle.scope = true;
    rifle.sightFov = 8;
    rifle.shotSound = "sniper_shot";
    return rifle;
}

WeaponBehavior& addAssaultRifle(engine::Object& weaponObj) {
    return addWeapon(weaponObj, 1, assaultRifleStats());
}

WeaponBehavior& addSniperRifle(engine::Object& weaponObj) {
    return addWeapon(weaponObj, 2, sniperRifleStats());
}

}  // namespace kit
