#include "kit/WeaponEffects.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "kit/EffectLog.h"

namespace kit {

void WeaponEffects::bulletTracer(engine::Vec3 direction, engine::Vec3 position,
                                 float tracerDistance, float tracerDistanceUnderWater,
                                 bool fromPlayer) {
    runtime().state<EffectLog>().add(BulletTracer{direction.normalized(), position, tracerDistance,
                                                  tracerDistanceUnderWater, fromPlayer,
                                                  runtime().time().frameCount});
}

void WeaponEffects::impactEffect(engine::Collider* collider, engine::Vec3 point, bool fromNpc,
                                 bool melee, engine::Vec3 normal) {
    const int layer = collider ? collider->object().layer() : 0;
    runtime().state<EffectLog>().add(
        ImpactEffect{collider, point, fromNpc, melee, normal, layer, runtime().time().frameCount});
}

void WeaponEffects::explosionEffect(engine::Vec3 position) {
    runtime().state<EffectLog>().add(ExplosionEffect{position, runtime().time().frameCount});
}

}  // namespace kit
