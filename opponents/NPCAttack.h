#pragma once

#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "opponents/EnemyAttackType.h"

namespace engine {
class AudioSource;
class Collider;
class Renderer;
struct RaycastHit;
}  // namespace engine

namespace kit {
class NPC;
class Walker;
class WeaponEffects;
}  // namespace kit

namespace game {

// The gun of an armed non-player character. Each shot is one ray: its first hit that is not a
// part of the shooter is pushed, marked and damaged by the rule of its layer. An order that
// fires starts a burst, which the gun continues by itself, one shot per fire interval, until
// `burstShots` plus a random extra count of shots are fired.
//
// The game's enemies and hostage guards order shots with FireNew (at the player's aim point, or
// at the guarded hostage); the kit's own NPCs order them with Fire (at their target, with a
// random spread).
class NPCAttack : public engine::Component {
public:
    // What every frame's update and late update read comes first, together, so that a frame
    // reads few of the component's cache lines.

    // Seconds between two shots of a burst.
    float fireRate = 0.097f;
    int burstShots = 0;
    engine::Ref<engine::Renderer> muzzleFlash;

private:
    engine::Ref<kit::NPC> AIComponent;
    bool doneShooting = true;
    int shotsFired = 0;
    bool randBurstState = false;
    int randShotsAmt = 0;
    bool shooting = false;
    bool mFlashState = false;
    double shootStartTime = 0;

public:
    EnemyAttackType enemyAttackType = EnemyAttackType::Attacker;
    // The hostage shot by a guard; also what hostage-minded enemies face.
    engine::Ref<engine::Object> Hostages;
    // Not read by the shots: the ray reaches as far as the aim point.
    float range = 100;
    // Half-width of the per-axis random spread of a kit NPC's shot, metres.
    float inaccuracy = 0.5f;
    // A soldier settles its aim: its first shot at the player lands up to `firstSpread` metres
    // off the aim point on each axis, and the spread shrinks evenly to none over `aimTime`
    // seconds after that shot, so the first shots after an alert mostly miss. 0 aims true.
    float firstSpread = 0;
    float aimTime = 0;
    // Each burst adds 0 to randomShots - 1 extra shots.
    int randomShots = 0;
    // Push given to a hit rigid body.
    float force = 20;
    // A shot deals from damage to twice damage.
    float damage = 10;
    bool isMeleeAttack = false;
    // While set, every order is refused.
    bool reloading = false;
    // Start of tracers; the flash's object when not set.
    engine::Ref<engine::Object> muzzleFlashTransform;
    // The sniper laser runs from LaserOrigin to ShotPoint until the sniper is alerted.
    engine::Ref<engine::Object> LaserOrigin;
    engine::Ref<engine::Object> ShotPoint;
    engine::AudioClipPtr firesnd;
    // Lowest random pitch of a kit NPC's shot.
    float fireFxRandPitch = 0.86f;

    void onEnable() override;
    void update() override;
    void lateUpdate() override;

    // Fire order of the kit's NPC on the same object (its "Fire" message).
    void Fire();
    // Fire order of the game's enemies and hostages.
    void FireNew();

    // Shots fired in the burst in progress.
    int shotsInBurst() const { return shotsFired; }
    bool burstDone() const { return doneShooting; }

    const engine::Methods& methods() const override;

private:
    struct Shot {
        engine::Vec3 origin;
        engine::Vec3 direction;
        float length = 0;
    };

    bool gateOpen();
    void continueBurst();
    void endBurst();
    bool kitNpcStillOnTarget() const;
    void FireOneShot();
    void FireOneShotNew();
    void ShotHostage();
    engine::Vec3 kitNpcAim() const;
    engine::Vec3 randomSpread() const;
    engine::Vec3 settlingSpread();
    std::function<bool(const engine::Collider&)> seesThroughOwnParts() const;
    void handleHit(const engine::RaycastHit& hit, engine::Vec3 direction, bool withImpact);
    void damageByLayer(const engine::RaycastHit& hit, engine::Vec3 direction, float amount);
    void playFireSound();
    void countShot();

    engine::Ref<kit::WeaponEffects> WeaponEffectsComponent;
    engine::Ref<kit::Walker> FPSWalker;
    engine::Ref<engine::Object> playerObj;
    engine::Transform* myTransform = nullptr;
    engine::Ref<engine::AudioSource> aSource;
    // When the first shot at the player was fired; negative before it.
    double firstShotTime_ = -1;
};

}  // namespace game
