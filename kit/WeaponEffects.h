#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Collider;
}

namespace kit {

// The effect maker on the player's weapon object, which the player's weapons and the game's
// shooters and blasts ask for effects. Each call records one event in the runtime's
// engine::EffectLog.
class WeaponEffects : public engine::Component {
public:
    void bulletTracer(engine::Vec3 direction, engine::Vec3 position, float tracerDistance,
                      float tracerDistanceUnderWater, bool fromPlayer);
    // `collider` may be null (nothing to attach the mark to).
    void impactEffect(engine::Collider* collider, engine::Vec3 point, bool fromNpc, bool melee,
                      engine::Vec3 normal);
    void explosionEffect(engine::Vec3 position);
};

}  // namespace kit
