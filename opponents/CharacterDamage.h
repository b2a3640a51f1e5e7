#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "kit/NPC.h"
#include "kit/RemoveBody.h"
#include "opponents/EnemyRank.h"

namespace game {

// Damage receiver of every character that can be shot: keeps its hit points, plays the hit
// reaction, reports counting kills to the level manager and replaces a dead character by its
// dead body, which lies bodyStayTime seconds, and drops its gun.
//
// The kit's own NPCs (a kit::NPC on the same object) also fight back when hurt, show the health
// display on every hit, die at once of a blade from behind and may slow the game down on their
// death; one made of several rigid bodies falls as a ragdoll of them unless ragdollActive asks
// for the dead body.
class CharacterDamage : public engine::Component {
public:
    // The kit NPC on this object, if any; found when enabled.
    engine::Ref<kit::NPC> AIComponent;
    // Takes the body away after death; found when enabled, switched off then if removeBody is
    // set (the body stays until the scene ends).
    engine::Ref<kit::RemoveBody> RemoveBodyComponent;
    float hitPoints = 100;
    float initialHitPoints = 0;
    // Impulse on the hit limb of a kit NPC that falls as a ragdoll, newton-seconds.
    float attackForce = 2.75f;
    // The gun dropped at death (gunInst, made from gunItem where gunObj, the gun held, was; gunObj
    // is hidden then), which lies gunStayTime seconds (-1: until the scene ends).
    engine::Template gunItem;
    engine::Ref<engine::Object> gunObj;
    engine::Ref<engine::Object> gunInst;
    // The rigid bodies among the character's children, found when enabled.
    std::vector<engine::Ref<engine::Rigidbody>> bodies;
    // A kit NPC of several bodies: set, it is replaced by its dead body like the game's own
    // characters; clear, its bodies fall as a ragdoll (ragdollState then set).
    bool ragdollActive = false;
    bool ragdollState = false;
    // Dead-body template of the game's own characters; carries a RagdollForce.
    engine::Template deadReplacement_Quill;
    engine::AudioClipPtr dieSound;
    bool removeBody = false;
    float bodyStayTime = 15;
    float gunStayTime = -1;
    engine::Vec3 attackerPos2;
    engine::Vec3 attackDir2;
    bool explosionCheck = false;
    engine::Ref<engine::Animator> AnimatorComponent;
    // Health display above the character and its fill.
    engine::Ref<engine::Object> Health;
    engine::Ref<engine::Image> HealthBar;
    bool isHealthStartActive = false;
    // Fire effect of a helicopter-like character, created at FirePoint when it dies.
    engine::Template Fire;
    engine::Ref<engine::Rigidbody> HeliRigidbody;
    engine::Ref<engine::Object> FirePoint;
    // Chance (0-1) that the player's kill of a kit NPC slows the game down, and for how long
    // in real seconds.
    float sloMoDeathChance = 0;
    float sloMoDeathTime = 0.9f;
    // Slow motion for sloMoBackstabTime real seconds when the player backstabs a kit NPC.
    bool sloMoBackstab = true;
    float sloMoBackstabTime = 0.9f;
    // Raised by a non-lethal hit; read and cleared by the enemy's AI.
    bool isEnemyHit = false;
    engine::Ref<engine::Object> deadly;
    float Rigidbodyforce = 0;
    // Chooses the kill counters a counting kill advances.
    EnemyRank rank = EnemyRank::Soldiers;

    void onEnable() override;
    // Particles of an object tagged "NPC" or "Flesh" that hit the character push that object's
    // rigid body away from it.
    void onParticleCollision(engine::Object& other) override;
    void hashState(engine::StateHash& hash) const override;

    // `isGameOver` marks a hit that counts for the mission: its kill is reported to the level
    // manager. `hitBody` matters only to ragdolls.
    void ApplyDamage(float damage, engine::Vec3 attackDir, engine::Vec3 attackerPos,
                     engine::Transform* attacker, bool isPlayer, bool isExplosion,
                     engine::Rigidbody* hitBody, float bodyForce, bool isGameOver);
    // Swaps the character for its dead body, thrown along `dir`; the body is created once.
    void DeadReplacement_Quill(engine::Vec3 dir);

    const engine::Methods& methods() const override;

private:
    void damageCharacter(float damage, bool isGameOver);
    void damageKitNpc(float damage, engine::Transform* attacker, bool isPlayer, bool isExplosion,
                      engine::Rigidbody* hitBody, bool isGameOver);
    bool backstabbed(bool isPlayer) const;
    void slowMotion(float seconds);
    void retaliate(engine::Transform* attacker, bool isPlayer, bool isExplosion);
    void showHealth();
    void dieAsKitNpc(bool isPlayer, engine::Rigidbody* hitBody);
    void fallAsRagdoll(engine::Rigidbody* hitBody);
    void dropGun();
    void storeHit(engine::Vec3 attackDir, engine::Vec3 attackerPos, bool isExplosion,
                  float bodyForce);
    void reportKill();
    void createDeadBody(engine::Vec3 dir);
    void playDieSound();
    void BlastAction();
    void HideHealth();
};

}  // namespace game
