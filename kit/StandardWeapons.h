#pragma once

namespace engine {
class Object;
}

namespace kit {

struct GunStats;
class WeaponBehavior;

// The kit's stock guns, each on a new inactive child of `weaponObj` (the object holding
// PlayerWeapons). Neither is owned until the player is given its weapons; a game fits them with
// its own guns (WeaponBehavior::fit).
// Slot 1: automatic, 30-round clip, 10 shots a second, iron sights at 45 degrees.
WeaponBehavior& addAssaultRifle(engine::Object& weaponObj);
// Slot 2: semi-automatic, 5-round clip, a shot every 1.2 s, a scope at 8 degrees.
WeaponBehavior& addSniperRifle(engine::Object& weaponObj);

// The stock guns' handling.
GunStats assaultRifleStats();
GunStats sniperRifleStats();

}  // namespace kit
