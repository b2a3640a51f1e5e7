#pragma once

#include "engine/core/Math.h"

namespace engine {
class Collider;
class Object;
}  // namespace engine

namespace kit {

class WeaponBehavior;

// One hit that a hit rule handles: a bullet of the player's weapon or a blast reaching a
// collider. The pointers are valid during the dispatch only.
struct Hit {
    engine::Collider* collider = nullptr;
    engine::Vec3 point;
    engine::Vec3 normal;
    float distance = 0;  // metres from the muzzle or the blast's centre
    float damage = 0;
    engine::Vec3 direction;              // unit direction of travel
    engine::Object* attacker = nullptr;  // the player object, or the exploding object
    WeaponBehavior* weapon = nullptr;    // the firing weapon; nullptr for blasts
    bool explosion = false;
};

}  // namespace kit
