#pragma once

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class Object;
class Runtime;
}  // namespace engine

namespace kit {

struct BlastSettings {
    float damage = 200;  // at the centre, falling linearly to 0 at the radius
    float radius = 7;    // metres
    float force = 15;    // impulse per kilogram of a body at the centre
    engine::LayerMask mask = engine::LayerMask::defaultRaycastLayers();
    // Colliders on these layers shield what lies behind them.
    engine::LayerMask obstructionMask = engine::LayerMask::nothing();
};

// An explosion at `center`: the explosion effect, then for every object with a non-trigger
// collider within the radius (once per object, `source` and its children left out, shielded
// ones skipped) a Hit of the distance-scaled damage through the hit rules of its layer (when
// the damage is at least 1), and an explosion impulse on its rigid body.
void detonateBlast(engine::Runtime& runtime, engine::Vec3 center, const BlastSettings& settings,
                   engine::Object* source);

// Hides a prop and takes it out of collisions: switches off the colliders and renderers of
// `prop` and its children. The object itself stays, so its routines and sounds go on.
void removeFromPlay(engine::Object& prop);

}  // namespace kit
