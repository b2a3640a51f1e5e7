#include "kit/WeaponEffects.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "kit/EffectLifetime.h"
#include "kit/EffectLog.h"

namespace kit {

namespace {

constexpr float kTracerSeconds = 0.08f;
constexpr float kTracerDefaultDistance = 60;  // metres, when the shooter leaves it open
constexpr float kImpactSeconds = 0.4f;
constexpr float kExplosionSeconds = 1.2f;
// Layers of characters, whose hits bleed instead of raising dust.
constexpr int kCharacterLayers[] = {11, 13, 24};

engine::Object& effectObject(engine::Runtime& runtime, const char* name, engine::Vec3 at,
                             float seconds) {
    engine::Object& object = runtime.createObject(name);
    object.transform().setPosition(at);
    object.addComponent<EffectLifetime>().seconds = seconds;
    return object;
}

void burst(engine::Object& object, float seconds, int count, float speed, float size,
           engine::Color color, bool additive) {
    auto& particles = object.addComponent<engine::ParticleSystem>();
    particles.duration = seconds;
    particles.loop = false;
    particles.burstCount = count;
    particles.startSpeed = speed;
    particles.startSize = size;
    particles.gravity = additive ? 0.0f : 6.0f;
    particles.startColor = color;
    particles.additive = additive;
    particles.play(false);
}

}  // namespace

void WeaponEffects::bulletTracer(engine::Vec3 direction, engine::Vec3 position,
                                 float tracerDistance, float tracerDistanceUnderWater,
                                 bool fromPlayer) {
    runtime().state<EffectLog>().add(BulletTracer{direction.normalized(), position, tracerDistance,
                                                  tracerDistanceUnderWater, fromPlayer,
                                                  runtime().time().frameCount});
    engine::Object& tracer = effectObject(runtime(), "Tracer", position, kTracerSeconds);
    auto& line = tracer.addComponent<engine::LineRenderer>();
    line.setMaterial(engine::makeMaterial("Particles/Additive", "Tracer"));
    const float reach = tracerDistance > 0 ? tracerDistance : kTracerDefaultDistance;
    line.setPositions({position, position + direction.normalized() * reach});
    line.setWidth(0.03f, 0.015f);
    line.setColors(engine::Color::fromBytes(255, 230, 150, 230),
                   engine::Color::fromBytes(255, 200, 90, 0));
}

void WeaponEffects::impactEffect(engine::Collider* collider, engine::Vec3 point, bool fromNpc,
                                 bool melee, engine::Vec3 normal) {
    const int layer = collider ? collider->object().layer() : 0;
    runtime().state<EffectLog>().add(
        ImpactEffect{collider, point, fromNpc, melee, normal, layer, runtime().time().frameCount});
    bool flesh = false;
    for (int character : kCharacterLayers) flesh = flesh || layer == character;
    engine::Object& impact = effectObject(runtime(), "Impact", point, kImpactSeconds);
    burst(impact, kImpactSeconds, 10, 1.5f, flesh ? 0.12f : 0.18f,
          flesh ? engine::Color::fromBytes(150, 10, 10, 230)
                : engine::Color::fromBytes(170, 160, 140, 200),
          false);
}

void WeaponEffects::explosionEffect(engine::Vec3 position) {
    runtime().state<EffectLog>().add(ExplosionEffect{position, runtime().time().frameCount});
    engine::Object& blast = effectObject(runtime(), "Explosion", position, kExplosionSeconds);
    burst(blast, kExplosionSeconds, 40, 5, 1.4f, engine::Color::fromBytes(255, 150, 40), true);
}

}  // namespace kit
