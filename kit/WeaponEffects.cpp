/*
 * Shows tracers, impacts and explosions, and records each one in the scene's EffectLog with its
 * frame number. The visible part is drawn on objects taken from the scene's EffectPool, which
 * hands back either a fresh object, which still needs its component, or a kept one that already
 * has it. Impacts and explosions share the particle helper burst, while tracers draw a line of two
 * points.
 */
#include "kit/WeaponEffects.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/render/EffectLog.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "kit/EffectLifetime.h"
#include "kit/EffectPool.h"
#include "kit/PhysicsLayers.h"

namespace kit {

namespace {

constexpr float kTracerSeconds = 0.08f;
constexpr float kTracerDefaultDistance = 60;  // metres, when the shooter leaves it open
constexpr float kImpactSeconds = 0.4f;
constexpr float kExplosionSeconds = 1.2f;
// Layers of characters, whose hits bleed instead of raising dust.
constexpr int kCharacterLayers[] = {layers::kPlayer, layers::kCharacters, layers::kEnemies};

struct Burst {
    float seconds;
    int count;
    float speed;
    float size;
    engine::Color color;
    bool additive;
};

// A burst of particles on a kept or a new effect object; every burst gets a scatter of its own.
void burst(engine::Runtime& runtime, const std::string& kind, engine::Vec3 at,
           const Burst& wanted) {
    EffectPool& pool = runtime.state<EffectPool>();
    const EffectPool::Taken taken = pool.take(runtime, kind, at, wanted.seconds);
    // A kept object of this kind had its particle system added when it was fresh, so one kind must
    // always go with the same component type.
    auto* particles = taken.fresh ? &taken.object.addComponent<engine::ParticleSystem>()
                                  : taken.object.getComponent<engine::ParticleSystem>();
    // Stopped first, then every setting is written again, because a kept object still carries
    // those of its last burst: an impact that raised dust may now have to bleed.
    particles->stop(false);
    particles->duration = wanted.seconds;
    particles->loop = false;
    particles->burstCount = wanted.count;
    particles->startSpeed = wanted.speed;
    particles->startSize = wanted.size;
    // Additive bursts, such as the explosion, hang without falling; the others drop.
    particles->gravity = wanted.additive ? 0.0f : 6.0f;
    particles->startColor = wanted.color;
    particles->additive = wanted.additive;
    particles->scatterSeed = pool.nextSeed();
    particles->play(false);
}

}  // namespace

void WeaponEffects::bulletTracer(engine::Vec3 direction, engine::Vec3 position,
                                 float tracerDistance, float tracerDistanceUnderWater,
                                 bool fromPlayer) {
    // The log keeps the distance as it was passed in, even when the drawn line falls back to the
    // default length.
    runtime().state<engine::EffectLog>().add(
        engine::BulletTracer{direction.normalized(), position, tracerDistance,
                             tracerDistanceUnderWater, fromPlayer, runtime().time().frameCount});
    const EffectPool::Taken taken =
        runtime().state<EffectPool>().take(runtime(), "Tracer", position, kTracerSeconds);
    engine::LineRenderer* line = taken.fresh ? &taken.object.addComponent<engine::LineRenderer>()
                                             : taken.object.getComponent<engine::LineRenderer>();
    // The look is the same for every tracer, so it is set once and stays with the kept object;
    // only the two end points change per shot. The line thins and fades to fully transparent
    // towards its far end.
    if (taken.fresh) {
        line->setMaterial(engine::makeMaterial("Particles/Additive", "Tracer"));
        line->setWidth(0.03f, 0.015f);
        line->setColors(engine::Color::fromBytes(255, 230, 150, 230),
                        engine::Color::fromBytes(255, 200, 90, 0));
        line->setPositionCount(2);
    }
    // A distance of 0 or less draws 60 m. The direction is normalized below, so its length does
    // not stretch the line.
    const float reach = tracerDistance > 0 ? tracerDistance : kTracerDefaultDistance;
    line->setPosition(0, position);
    line->setPosition(1, position + direction.normalized() * reach);
}

void WeaponEffects::impactEffect(engine::Collider* collider, engine::Vec3 point, bool fromNpc,
                                 bool melee, engine::Vec3 normal) {
    // Without a collider the hit counts as layer 0.
    const int layer = collider ? collider->object().layer() : 0;
    bool flesh = false;
    for (int character : kCharacterLayers) flesh = flesh || layer == character;
    runtime().state<engine::EffectLog>().add(engine::ImpactEffect{
        collider, point, fromNpc, melee, normal, layer, flesh, runtime().time().frameCount});
    // Flesh changes only the size and colour of the particles; their count, speed and duration are
    // the same as for dust.
    burst(runtime(), "Impact", point,
          {kImpactSeconds, 10, 1.5f, flesh ? 0.12f : 0.18f,
           flesh ? engine::Color::fromBytes(150, 10, 10, 230)
                 : engine::Color::fromBytes(170, 160, 140, 200),
           false});
}

void WeaponEffects::explosionEffect(engine::Vec3 position) {
    runtime().state<engine::EffectLog>().add(
        engine::ExplosionEffect{position, runtime().time().frameCount});
    // The duration is used twice in burst: as the time asked of the pool and as the length of the
    // particle system's run.
    burst(runtime(), "Explosion", position,
          {kExplosionSeconds, 40, 5, 1.4f, engine::Color::fromBytes(255, 150, 40), true});
}

}  // namespace kit
