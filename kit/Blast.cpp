/*
 * Applies an explosion to everything in its radius and can take a prop out of play.
 * `detonateBlast` logs the effect, gathers the colliders in the sphere, drops those of the source
 * and those behind cover, then sends damage through `HitRules` and pushes the bodies.
 */
#include "kit/Blast.h"

#include <algorithm>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/EffectLog.h"
#include "engine/render/Renderer.h"
#include "kit/Hierarchy.h"
#include "kit/HitRules.h"

namespace kit {

namespace {

constexpr float kUpwardsModifier = 1;

bool shielded(engine::PhysicsWorld& physics, engine::Vec3 from, engine::Vec3 center,
              engine::LayerMask obstructions) {
    // An empty mask means that nothing gives cover, and the line cast is spared.
    return obstructions.bits != 0 && physics.linecast(from, center, obstructions, false);
}

void push(engine::Collider& collider, engine::Vec3 center, const BlastSettings& settings) {
    engine::Rigidbody* body = collider.attachedRigidbody();
    if (!body || body->isKinematic()) return;
    // The force grows with the mass, so light and heavy bodies are thrown alike.
    body->addExplosionForce(settings.force * body->mass(), center, settings.radius,
                            kUpwardsModifier);
}

}  // namespace

void detonateBlast(engine::Runtime& runtime, engine::Vec3 center, const BlastSettings& settings,
                   engine::Object* source) {
    runtime.state<engine::EffectLog>().add(
        engine::ExplosionEffect{center, runtime.time().frameCount});
    auto& physics = runtime.system<engine::PhysicsWorld>();
    const HitRules& rules = runtime.state<HitRules>();
    std::vector<const engine::Object*> reached;
    for (engine::Collider* collider :
         physics.overlapSphere(center, settings.radius, settings.mask, false)) {
        engine::Object& target = collider->object();
        if (source && belongsTo(target.transform(), source->transform())) continue;
        // An object with several colliders is hit once, through the first one found.
        if (std::find(reached.begin(), reached.end(), &target) != reached.end()) continue;
        reached.push_back(&target);
        const engine::Vec3 point = collider->closestPoint(center);
        // Cover stops both the damage and the push.
        if (shielded(physics, collider->worldCenter(), center, settings.obstructionMask)) continue;
        const float distance = engine::distance(point, center);
        // Falls off linearly: damage 100 and radius 5 give 60 at distance 2, and 0 from the edge
        // outwards.
        const float damage =
            settings.damage * std::clamp(1 - distance / settings.radius, 0.0f, 1.0f);
        const engine::Vec3 direction = (collider->worldCenter() - center).normalized();
        // Damage below 1 is not sent, but the push still follows.
        if (damage >= 1) {
            rules.dispatch(Hit{collider, point, direction, distance, damage, direction, source,
                               nullptr, true});
        }
        push(*collider, center, settings);
    }
}

void removeFromPlay(engine::Object& prop) {
    // Switched off rather than destroyed, so the object and its other components live on.
    for (auto* collider : prop.getComponentsInChildren<engine::Collider>(true)) {
        collider->setEnabled(false);
    }
    for (auto* renderer : prop.getComponentsInChildren<engine::Renderer>(true)) {
        renderer->setEnabled(false);
    }
}

}  // namespace kit
