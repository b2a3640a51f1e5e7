/*
 * Blows up a barrel after a short delay and spreads damage and push to what stands around it. A
 * blast starts from BarrelBlast or when ApplyDamage exhausts the hit points; both start the
 * Detonate routine, which shows the effect and then passes each collider in range to reach. There
 * the distance sets the damage, the target's layer decides who receives it, and a rigid body is
 * thrown even when the damage is too small to count. The list of characters already hit is handed
 * down through these calls, so it belongs to one blast and not to the barrel.
 */
#include "opponents/BarrelExplosion.h"

#include <algorithm>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "kit/BodyPartReceiver.h"
#include "kit/BreakableObject.h"
#include "kit/CameraControl.h"
#include "kit/ExplosiveObject.h"
#include "kit/FPSPlayer.h"
#include "kit/FallingObject.h"
#include "kit/MineObject.h"
#include "kit/PhysicsLayers.h"
#include "kit/PlayerDamageReceiver.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponEffects.h"
#include "opponents/CharacterDamage.h"

namespace game {

namespace {

// The pitch is drawn between this share of the time scale and the full time scale, so the bang
// deepens in slow motion: at a scale of 0.5 it lies between 0.375 and 0.5.
constexpr float kLowestPitchShare = 0.75f;
constexpr float kUpwardsModifier = 3;
constexpr float kBodyForce = 3;
// The attack "direction" handed to a character: its own position raised and shifted, which
// throws its dead body up and away.
constexpr engine::Vec3 kAttackLift{1, 10, 0};

// Follows the chain from the camera to the player, the weapons and their effects. A missing link
// gives null, and the blast then goes off without its visual effect.
kit::WeaponEffects* playerEffects(const engine::Runtime& runtime) {
    const auto* view = runtime.findObjectOfType<kit::CameraControl>();
    const auto* player =
        view && view->playerObj ? view->playerObj->getComponent<kit::FPSPlayer>() : nullptr;
    const kit::PlayerWeapons* weapons = player ? player->weapons() : nullptr;
    return weapons ? weapons->effects() : nullptr;
}

// The first receiver present takes the blast, as a prop is one kind of thing.
void damageProp(engine::Object& prop, float amount) {
    if (auto* breakable = prop.getComponent<kit::BreakableObject>()) {
        breakable->applyDamage(amount);
    } else if (auto* explosive = prop.getComponent<kit::ExplosiveObject>()) {
        explosive->applyDamage(amount);
    } else if (auto* mine = prop.getComponent<kit::MineObject>()) {
        mine->applyDamage(amount);
    } else if (auto* falling = prop.getComponent<kit::FallingObject>()) {
        falling->applyDamage(amount);
    }
}

}  // namespace

void BarrelExplosion::start() {
    WeaponEffectsComponent = playerEffects(runtime());
    // Taken from the value the scene has set, so that ResetExplosiveObject restores this barrel's
    // own strength and not the default.
    initialHitPoints = hitPoints;
    aSource = object().getComponent<engine::AudioSource>();
}

// Leaves hitPoints and detonated untouched, so damage that empties the hit points afterwards still
// starts a blast of its own.
void BarrelExplosion::BarrelBlast() {
    startRoutine("Detonate");
}

void BarrelExplosion::ApplyDamage(float damage) {
    hitPoints -= damage;
    // The flag is set before the routine starts, so hits landing during the delay cannot start a
    // second blast. With 100 hit points, two hits of 60 leave 40 and then -20: the second hit
    // starts the blast and a third one returns here.
    if (hitPoints > 0 || detonated) return;
    detonated = true;
    startRoutine("Detonate");
}

void BarrelExplosion::ResetExplosiveObject() {
    detonated = false;
    audioPlayed = false;
    hitPoints = initialHitPoints;
    if (auto* mesh = object().getComponent<engine::MeshRenderer>()) mesh->setEnabled(true);
}

// The characters already hit by this blast are remembered for its length only: a character
// whose several body colliders are in range is damaged, and its kill reported, once; one that
// survives keeps the hit points it has left.
engine::Routine BarrelExplosion::Detonate() {
    co_await engine::seconds(damageDelay);
    showExplosion();
    auto& physics = runtime().system<engine::PhysicsWorld>();
    std::vector<const CharacterDamage*> damaged;
    for (engine::Collider* collider :
         physics.overlapSphere(transform().position(), radius, blastMask, false)) {
        reach(*collider, damaged);
    }
}

void BarrelExplosion::showExplosion() {
    if (WeaponEffectsComponent) WeaponEffectsComponent->explosionEffect(transform().position());
    // The visual effect comes first because a barrel without an audio source leaves here.
    if (!aSource) return;
    const float scale = runtime().time().timeScale;
    aSource->setPitch(runtime().random().range(scale * kLowestPitchShare, scale));
    aSource->play();
    audioPlayed = true;
}

void BarrelExplosion::reach(engine::Collider& collider,
                            std::vector<const CharacterDamage*>& damaged) {
    // The barrel's own collider lies inside the sphere too; without this test the blast would push
    // the barrel itself.
    if (&collider.object() == &object() || shielded(collider)) return;
    const float distance =
        engine::distance(transform().position(), collider.transform().position());
    // The distance runs to the position of the collider's object, which can lie outside the sphere
    // when just an edge of the collider reaches in; the clamp turns that negative share into 0.
    // With radius 7 and 200 damage, a target 3.5 m away gets a share of 0.5 and takes 100. A
    // radius of 0 skips the division and deals nothing.
    const float falloff = radius > 0 ? std::clamp(1 - distance / radius, 0.0f, 1.0f) : 0.0f;
    const float amount = explosionDamage * falloff;
    // Less than one point of damage is dropped, but the push below still happens.
    if (amount >= 1) {
        runtime().log().info("Layer = " + std::to_string(collider.object().layer()));
        damageByLayer(collider, amount, damaged);
    }
    push(collider);
}

bool BarrelExplosion::shielded(const engine::Collider& collider) const {
    // An empty mask means that nothing can shield, so the line test is skipped. Otherwise one hit
    // on the straight line between target and barrel blocks both damage and push.
    if (obstructionMask.bits == 0) return false;
    auto& physics = runtime().system<engine::PhysicsWorld>();
    return physics
        .linecast(collider.transform().position(), transform().position(), obstructionMask, false)
        .has_value();
}

void BarrelExplosion::damageByLayer(engine::Collider& collider, float amount,
                                    std::vector<const CharacterDamage*>& damaged) const {
    engine::Object& target = collider.object();
    // A layer not listed here takes no damage, though reach still pushes its rigid body. The flag
    // given to damageCharacter is what separates kills that count for the mission from those that
    // do not.
    switch (target.layer()) {
        case kit::layers::kPlayer:
            if (auto* player = target.getComponent<kit::PlayerDamageReceiver>()) {
                player->applyDamage(amount);
            }
            break;
        case kit::layers::kCharacters:
            damageCharacter(collider, amount, false, damaged);
            break;
        case kit::layers::kEnemies:
            damageCharacter(collider, amount, true, damaged);
            break;
        case kit::layers::kProps:
            damageProp(target, amount);
            break;
        default:
            break;
    }
}

void BarrelExplosion::damageCharacter(engine::Collider& collider, float amount, bool counts,
                                      std::vector<const CharacterDamage*>& damaged) const {
    engine::Object& part = collider.object();
    // The colliders sit on body parts while the receiver may sit higher up, so several parts can
    // lead to the same receiver.
    auto* receiver = part.getComponentInParent<CharacterDamage>();
    const bool alreadyHit = std::find(damaged.begin(), damaged.end(), receiver) != damaged.end();
    const engine::Vec3 blastAt = transform().position();
    if (receiver && receiver->hitPoints > 0 && !alreadyHit) {
        damaged.push_back(receiver);
        // The hit is marked as an explosion and not as the player's, so a kit NPC killed by it
        // never triggers the slow motion in CharacterDamage.
        receiver->ApplyDamage(amount, part.transform().position() + kAttackLift, blastAt,
                              &transform(), false, true, collider.attachedRigidbody(), kBodyForce,
                              counts);
    }
    // Outside the once-per-blast test on purpose: each body part in range gets its own damage,
    // even when its character was already hit or is dead.
    if (auto* bodyPart = part.getComponent<kit::BodyPartReceiver>()) {
        bodyPart->applyDamage(amount, {}, blastAt, &transform(), false, true);
    }
}

void BarrelExplosion::push(const engine::Collider& collider) const {
    auto* body = collider.object().getComponent<engine::Rigidbody>();
    if (!body) return;
    // Multiplying by the mass gives light and heavy bodies the same push per kilogram: at a
    // blastForce of 15, a 20 kg body receives 300.
    body->addExplosionForce(blastForce * body->mass(), transform().position(), radius,
                            kUpwardsModifier);
}

const engine::Methods& BarrelExplosion::methods() const {
    // Detonate is started by its name, so its entry here must match the string used in BarrelBlast
    // and ApplyDamage.
    static const engine::Methods table{
        engine::method("BarrelBlast", &BarrelExplosion::BarrelBlast),
        engine::method("ApplyDamage", &BarrelExplosion::ApplyDamage),
        engine::method("ResetExplosiveObject", &BarrelExplosion::ResetExplosiveObject),
        engine::method("Detonate", &BarrelExplosion::Detonate),
    };
    return table;
}

}  // namespace game
