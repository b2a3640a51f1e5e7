/*
 * Takes hits for a character and carries them through to its death. ApplyDamage stores the hit's
 * direction and force in fields, then follows one of two paths, depending on whether a kit NPC was
 * found at enabling. Both lower hitPoints, and on death both drop the gun and then either swap the
 * character for a dead body or, for some kit NPCs, let its own limbs go limp. That last step reads
 * the stored fields, so they must be written first. Zero or fewer hitPoints is the dead state.
 */
#include "opponents/CharacterDamage.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/StateHash.h"
#include "engine/physics/Collider.h"
#include "hud/HitMarker.h"
#include "kit/FPSPlayer.h"
#include "kit/PlayerWeapons.h"
#include "kit/Ragdolls.h"
#include "kit/WeaponBehavior.h"
#include "mission/GameManager.h"
#include "opponents/AIController.h"
#include "opponents/KillCounter.h"
#include "opponents/RagdollForce.h"

namespace game {

namespace {
// A backstab takes this many times the blade's damage.
constexpr float kBackstabFactor = 32;
constexpr float kParticlePush = 5;
}  // namespace

void CharacterDamage::onEnable() {
    if (!AIComponent) AIComponent = object().getComponent<kit::NPC>();
    if (!RemoveBodyComponent) RemoveBodyComponent = object().getComponent<kit::RemoveBody>();
    if (RemoveBodyComponent && removeBody) RemoveBodyComponent->setEnabled(false);
    // Retaken at every enabling, so the full mark is whatever the character holds at that moment,
    // not a fixed maximum.
    initialHitPoints = hitPoints;
    bodies.clear();
    for (auto* body : object().getComponentsInChildren<engine::Rigidbody>(true)) {
        bodies.emplace_back(body);
    }
    if (Health && !isHealthStartActive) Health->setActive(false);
}

void CharacterDamage::ApplyDamage(float damage, engine::Vec3 attackDir, engine::Vec3 attackerPos,
                                  engine::Transform* attacker, bool isPlayer, bool isExplosion,
                                  engine::Rigidbody* hitBody, float bodyForce, bool isGameOver) {
    // A dead character ignores every further hit, such as the other pellets of the same shot.
    if (hitPoints <= 0) return;
    // Must come before the damage: a lethal hit reads attackDir2 and Rigidbodyforce while still
    // inside this call.
    storeHit(attackDir, attackerPos, isExplosion, bodyForce);
    if (AIComponent) {
        damageKitNpc(damage, attacker, isPlayer, isExplosion, hitBody, isGameOver);
    } else {
        damageCharacter(damage, isGameOver);
    }
    // Last, so that hitPoints already tells the marker whether this hit killed.
    if (isPlayer) HitMarker::report(runtime(), hitPoints <= 0);
}

void CharacterDamage::damageCharacter(float damage, bool isGameOver) {
    auto& log = runtime().log();
    log.info("Not AICompnents");
    // Exactly zero is death: with 60 points left, a hit of 40 leaves 20, while a hit of 60 falls
    // through to the lethal part.
    if (hitPoints - damage > 0) {
        hitPoints -= damage;
        if (AnimatorComponent) {
            AnimatorComponent->setBool("isSniper", false);
            AnimatorComponent->setTrigger("Hit");
        }
        log.info("Greater Then Zero");
        isEnemyHit = true;
        if (auto* ai = object().getComponent<AIController>()) ai->hitPending = true;
        return;
    }
    log.info("Zero");
    hitPoints = 0;
    if (isGameOver) reportKill();
    dropGun();
    // Last, because it destroys this object, whose name and transform the two steps above may
    // still need.
    DeadReplacement_Quill(attackDir2);
}

void CharacterDamage::damageKitNpc(float damage, engine::Transform* attacker, bool isPlayer,
                                   bool isExplosion, engine::Rigidbody* hitBody, bool isGameOver) {
    // Before the subtraction, so the NPC is told its health as it was before this hit, and
    // lastHitTime still holds the previous hit.
    retaliate(attacker, isPlayer, isExplosion);
    if (hitPoints - damage <= 0) {
        hitPoints = 0;
        if (Health) Health->setActive(false);
    } else if (backstabbed(isPlayer)) {
        // Reached only when the plain damage would not kill. With 100 points, a stab of 10 takes
        // 320 and leaves -220; a stab of 3 takes 96 and leaves 4. Hence the test for death below
        // is made on the result and accepts negative values.
        hitPoints -= kBackstabFactor * damage;
        if (sloMoBackstab) slowMotion(sloMoBackstabTime);
    } else {
        hitPoints -= damage;
        if (AnimatorComponent) AnimatorComponent->setTrigger("Hit");
        showHealth();
    }
    AIComponent->lastHitTime = runtime().time().time;
    if (hitPoints > 0) return;
    dieAsKitNpc(isPlayer, hitBody);
    // Reported whatever the body does, so a kill always counts once.
    if (isGameOver) {
        runtime().log().info("Call GameWin");
        reportKill();
    }
}

// Judges by the weapon the player holds now and where the player stands now, not by the stored
// hit. A missing player, weapon set or weapon simply means no backstab.
bool CharacterDamage::backstabbed(bool isPlayer) const {
    if (!isPlayer) return false;
    const auto* player = runtime().findObjectOfType<kit::FPSPlayer>();
    const kit::PlayerWeapons* weapons = player ? player->weapons() : nullptr;
    const kit::WeaponBehavior* weapon = weapons ? weapons->currentWeaponBehavior() : nullptr;
    return weapon && weapon->backstabs(transform(), player->transform().position());
}

void CharacterDamage::slowMotion(float seconds) {
    if (auto* player = runtime().findObjectOfType<kit::FPSPlayer>()) player->slowMotion(seconds);
}

void CharacterDamage::retaliate(engine::Transform* attacker, bool isPlayer, bool isExplosion) {
    // Share of health left, guarded against division by zero. An NPC that started with 100 and has
    // 60 when hit for 30 reports 0.6, not 0.3.
    const float left = initialHitPoints > 0 ? hitPoints / initialHitPoints : 0;
    AIComponent->onHit(attacker ? &attacker->object() : nullptr, isPlayer, isExplosion, left);
}

// Each hit schedules another hide, so the display goes 2 s after the first hit of a series.
void CharacterDamage::showHealth() {
    if (!Health) return;
    Health->setActive(true);
    invoke("HideHealth", 2);
    // The bar is scaled to a fixed 50 points, not to initialHitPoints: 25 points left give 0.5.
    if (HealthBar) HealthBar->setFillAmount(hitPoints / 50);
}

void CharacterDamage::dieAsKitNpc(bool isPlayer, engine::Rigidbody* hitBody) {
    if (AIComponent->voice) AIComponent->voice->stop();
    // The random number is drawn only for the player's kills, because isPlayer is tested first.
    if (isPlayer && runtime().random().value() <= sloMoDeathChance) slowMotion(sloMoDeathTime);
    dropGun();
    // A single rigid body cannot form a ragdoll, so at least two are needed; otherwise the dead
    // body takes over.
    if (bodies.size() > 1 && !ragdollActive) {
        fallAsRagdoll(hitBody);
    } else {
        DeadReplacement_Quill(attackDir2);
    }
}

// The character itself stays as its body: its limbs fall where they were, thrown like a dead body
// along the hit, and nothing of it acts any more.
void CharacterDamage::fallAsRagdoll(engine::Rigidbody* hitBody) {
    ragdollState = true;
    playDieSound();
    AIComponent->setEnabled(false);
    // An enabled animator would keep posing the limbs and work against the physics.
    if (AnimatorComponent) AnimatorComponent->setEnabled(false);
    const engine::Vec3 along = attackDir2.normalized();
    kit::goLimp(object(), along * Rigidbodyforce, hitBody, along * attackForce);
    if (RemoveBodyComponent && RemoveBodyComponent->enabled()) {
        RemoveBodyComponent->removeAfter(bodyStayTime);
    }
}

void CharacterDamage::dropGun() {
    // gunInst doubles as the mark that the gun has been dropped, so a second call makes no second
    // gun.
    if (!gunItem || gunInst) return;
    const engine::Transform& held = gunObj ? gunObj->transform() : transform();
    engine::Object& gun = runtime().instantiate(gunItem);
    gun.transform().setPosition(held.position());
    gun.transform().setRotation(held.rotation());
    gunInst = gun;
    if (gunObj) gunObj->setActive(false);
    // Zero or more starts the removal timer; a negative time adds none, and the gun stays.
    if (gunStayTime >= 0) gun.addComponent<kit::RemoveBody>().removeAfter(gunStayTime);
}

void CharacterDamage::storeHit(engine::Vec3 attackDir, engine::Vec3 attackerPos, bool isExplosion,
                               float bodyForce) {
    attackerPos2 = attackerPos;
    attackDir2 = attackDir;
    Rigidbodyforce = bodyForce;
    explosionCheck = isExplosion;
}

void CharacterDamage::reportKill() {
    // Counted before the manager is looked up, so the counters advance even when none is found.
    countKill(runtime().preferences(), rank);
    engine::Object* board = runtime().findWithTag("GC");
    GameManager* manager = board ? board->getComponent<GameManager>() : nullptr;
    if (!manager) {
        runtime().log().warning(object().name() + ": no GameManager on the object tagged GC");
        return;
    }
    manager->GameWin();
}

// Ends the character for good. The sound comes before the check of deadly, so a repeated call with
// a body already made plays it again but does nothing else.
void CharacterDamage::DeadReplacement_Quill(engine::Vec3 dir) {
    playDieSound();
    if (deadly) return;
    // Its colliders leave the world at once, so that its body and its gun fall free of it.
    for (auto* collider : object().getComponents<engine::Collider>()) collider->setEnabled(false);
    // The body copies this character's position and rotation, so it is made before the character
    // is destroyed. BlastAction reads the transform even later and relies on the removal waiting
    // for the end of the frame.
    if (deadReplacement_Quill) createDeadBody(dir);
    // Also without a dead-body template, so that no dead character is left standing.
    runtime().destroy(object());
    BlastAction();
}

void CharacterDamage::createDeadBody(engine::Vec3 dir) {
    engine::Object& body = runtime().instantiate(deadReplacement_Quill);
    body.transform().setPosition(transform().position());
    body.transform().setRotation(transform().rotation());
    deadly = body;
    const auto parts = body.getComponentsInChildren<engine::Rigidbody>(true);
    // Equal masses make the limbs answer a given push alike, whatever the template sets.
    for (auto* part : parts) part->setMass(1);
    if (auto* force = body.getComponent<RagdollForce>()) {
        force->forceMultiplier = Rigidbodyforce;
        force->direction = dir.normalized();
    }
    // No push is passed here: the throw was handed to RagdollForce above.
    if (parts.size() > 1) kit::goLimp(body, {}, nullptr, {});
    // The character's own remover serves only as the switch. The body needs a new one, since the
    // old one goes with the character.
    if (RemoveBodyComponent && RemoveBodyComponent->enabled()) {
        body.addComponent<kit::RemoveBody>().removeAfter(bodyStayTime);
    }
}

void CharacterDamage::playDieSound() {
    auto* source = object().getComponent<engine::AudioSource>();
    if (!source || !dieSound) return;
    source->setClip(dieSound);
    source->play();
}

// Runs for every character that is replaced by a dead body, but has an effect only where
// HeliRigidbody or Fire is set. A ragdoll fall does not come through here.
void CharacterDamage::BlastAction() {
    if (HeliRigidbody) HeliRigidbody->setUseGravity(true);
    if (!Fire) return;
    engine::Object& flames = runtime().instantiate(Fire);
    flames.transform().setPosition(FirePoint ? FirePoint->transform().position()
                                             : transform().position());
    flames.transform().setRotation(transform().rotation());
}

void CharacterDamage::onParticleCollision(engine::Object& other) {
    if (other.tag() != "NPC" && other.tag() != "Flesh") return;
    auto* body = other.getComponent<engine::Rigidbody>();
    if (!body) return;
    // Normalizing drops the distance, so the push is 5 whether the object is 1 m or 10 m away.
    body->addForce((other.transform().position() - transform().position()).normalized() *
                   kParticlePush);
}

void CharacterDamage::HideHealth() {
    if (Health) Health->setActive(false);
}

const engine::Methods& CharacterDamage::methods() const {
    // showHealth schedules its call by this name, so the two strings must stay the same.
    static const engine::Methods table{
        engine::method("HideHealth", &CharacterDamage::HideHealth),
    };
    return table;
}

void CharacterDamage::hashState(engine::StateHash& hash) const {
    hash.add(hitPoints);
}

}  // namespace game
