#pragma once

#include <string>

namespace kit {

// What makes one gun handle as it does, in the kit's own units. A WeaponBehavior takes them all
// at once (WeaponBehavior::fit), so a gun is described in one place.
struct GunStats {
    std::string name;
    int clip = 30;              // rounds in a full clip
    int reserve = 240;          // rounds carried beside the clip when given all ammunition
    float fireInterval = 0.1f;  // seconds between shots
    bool semiAuto = false;      // a new press of the trigger for each shot
    float reloadTime = 2;       // seconds
    float damage = 25;          // per pellet, up to fullDamageRange
    int pellets = 1;
    float range = 300;            // metres a shot reaches
    float fullDamageRange = 300;  // metres of full damage; it falls to half at `range`
    float force = 2;              // impulse given to a hit rigid body, newton-seconds
    float hipSpread = 1.5f;       // degrees either side, firing from the hip
    float sightSpread = 0.1f;     // the same through the sights
    bool scope = false;           // a scope (the view is its picture) rather than iron sights
    float sightFov = 45;          // camera field of view through the sights, degrees
    float recoil = 0;             // degrees the aim kicks up with each shot
    float recoilRecovery = 10;    // degrees per second the aim settles back
    std::string shotSound = "rifle_shot";
    std::string model = "rifle";  // mesh of the gun as the player sees it
};

}  // namespace kit
