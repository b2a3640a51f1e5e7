#include "opponents/HitRules.h"

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "kit/HitRules.h"
#include "kit/PhysicsLayers.h"
#include "opponents/AIController.h"
#include "opponents/AnimalDamage.h"
#include "opponents/BarrelExplosion.h"
#include "opponents/CharacterDamage.h"

namespace game {

namespace {

// Push handed to the dead body: a counting kill throws it, a blast pushes it less.
constexpr float kCountingBodyForce = 5;
constexpr float kBlastBodyForce = 3;

// A blast of one of the kit's explosive props counts for no mission, whatever it kills.
void applyHit(CharacterDamage& receiver, const kit::Hit& hit, float bodyForce, bool counts) {
    engine::Transform* attacker = hit.attacker ? &hit.attacker->transform() : nullptr;
    const engine::Vec3 attackerPos =
        attacker ? attacker->position() : hit.point - hit.direction * hit.distance;
    receiver.ApplyDamage(hit.damage, hit.direction, attackerPos, attacker, !hit.explosion,
                         hit.explosion, hit.collider->attachedRigidbody(),
                         hit.explosion ? kBlastBodyForce : bodyForce, counts && !hit.explosion);
}

void countingHit(const kit::Hit& hit) {
    engine::Object& target = hit.collider->object();
    if (!target.getComponentInParent<AIController>()) return;
    if (auto* receiver = target.getComponentInParent<CharacterDamage>()) {
        applyHit(*receiver, hit, kCountingBodyForce, true);
    }
}

void characterHit(const kit::Hit& hit) {
    auto* receiver = hit.collider->object().getComponentInParent<CharacterDamage>();
    if (receiver && receiver->enabled()) applyHit(*receiver, hit, 0, false);
}

// Only the player's own shots set a barrel off; the barrel vanishes at once, so it cannot be
// hit again while its blast is delayed.
void barrelHit(const kit::Hit& hit) {
    if (!hit.weapon || hit.explosion) return;
    engine::Object& barrel = hit.collider->object();
    auto* blast = barrel.getComponent<BarrelExplosion>();
    if (!blast) return;
    blast->BarrelBlast();
    if (auto* mesh = barrel.getComponent<engine::MeshRenderer>()) mesh->setEnabled(false);
    if (auto* box = barrel.getComponent<engine::BoxCollider>()) box->setEnabled(false);
}

void animalHit(const kit::Hit& hit) {
    auto* receiver = hit.collider->object().getComponentInParent<AnimalDamage>();
    if (receiver && receiver->enabled()) receiver->ApplyDamage(hit.damage);
}

}  // namespace

void registerHuntingHitRules(engine::Runtime& runtime) {
    auto& rules = runtime.state<kit::HitRules>();
    rules.setRule(kit::layers::kEnemies, animalHit);
    rules.setRule(kit::layers::kCharacters, {});
    rules.setRule(kit::layers::kBarrels, {});
}

void registerHitRules(engine::Runtime& runtime) {
    auto& rules = runtime.state<kit::HitRules>();
    rules.setRule(kit::layers::kEnemies, countingHit);
    rules.setRule(kit::layers::kCharacters, characterHit);
    rules.setRule(kit::layers::kBarrels, barrelHit);
}

}  // namespace game
