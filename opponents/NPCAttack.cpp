/*
 * Fires a character's gun: casts one ray per shot, pushes and damages what it hits, and keeps a
 * burst going between orders. An order, Fire or FireNew, must pass gateOpen, then takes its shot
 * and stamps shootStartTime. From there update repeats the order until the burst's count is
 * reached or a kit NPC loses its target; the kit NPC looked up in onEnable decides which order is
 * repeated. Shots end in countShot, whose counter limits the burst and whose flag makes lateUpdate
 * light the muzzle. Hits pass through handleHit to damageByLayer, which picks the receivers.
 */
#include "opponents/NPCAttack.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "kit/BodyPartReceiver.h"
#include "kit/CameraControl.h"
#include "kit/DefaultHitRules.h"
#include "kit/FPSPlayer.h"
#include "kit/Hierarchy.h"
#include "kit/LeanColliderReceiver.h"
#include "kit/NPC.h"
#include "kit/PlayerDamageReceiver.h"
#include "kit/Walker.h"
#include "kit/WeaponEffects.h"
#include "opponents/CharacterDamage.h"
#include "opponents/KitPlayer.h"

namespace game {

namespace {
// Enemies shoot from chest height; a hostage guard a step ahead of it.
constexpr engine::Vec3 kEnemyMuzzle{0, 1.35f, 0};
constexpr engine::Vec3 kGuardMuzzle{0, 1.35f, 1};
// Metres. Unlike a shot at the player, the guard's ray does not stop at its aim point.
constexpr float kHostageShotRange = 100;
// Closer than this a kit NPC's shot does not spread.
constexpr float kPointBlank = 2.5f;
// Source volume times one-shot scale: a source at 0.5 gets a scale of 1.6, and 0.5 * 1.6 = 0.8. A
// source at 0 plays nothing, which also avoids dividing by zero.
constexpr float kNpcShotVolume = 0.8f;
// Part of the fire interval during which the muzzle flash shows.
constexpr float kFlashShare = 0.6f;

// Decides both which hits leave no impact effect and which reach the player's receivers.
bool isPlayerLayer(int layer) {
    return layer == 11 || layer == 20;
}
}  // namespace

void NPCAttack::onEnable() {
    myTransform = &transform();
    if (muzzleFlash) muzzleFlashTransform = muzzleFlash->object();
    kit::CameraControl* camera = mainKitCamera(runtime());
    AIComponent = object().getComponent<kit::NPC>();
    engine::Object* shooterTarget =
        AIComponent ? AIComponent->playerObj.get() : (camera ? camera->playerObj.get() : nullptr);
    const auto* player = shooterTarget ? shooterTarget->getComponent<kit::FPSPlayer>() : nullptr;
    WeaponEffectsComponent = player && player->weaponObj
                                 ? player->weaponObj->getComponent<kit::WeaponEffects>()
                                 : nullptr;
    playerObj = camera ? camera->playerObj.get() : nullptr;
    FPSWalker = playerObj ? playerObj->getComponent<kit::Walker>() : nullptr;
    aSource = object().getComponent<engine::AudioSource>();
    // Two intervals back, so a gun enabled at time 0 can fire at once and shows no flash: with
    // 0.097 the stamp is -0.194, already past both the interval and the flash's share of it.
    shootStartTime = -2.0 * fireRate;
}

void NPCAttack::update() {
    if (runtime().time().time > shootStartTime + fireRate) shooting = false;
    // With burstShots 3 and 2 extra shots, the burst goes on while shotsFired is below 5. A
    // refused order leaves the count alone, so the burst waits instead of losing a shot.
    const bool burstLeft = !doneShooting && shotsFired < burstShots + randShotsAmt;
    if (!burstLeft || (AIComponent && !kitNpcStillOnTarget())) {
        endBurst();
        return;
    }
    continueBurst();
}

// The first continuation of a burst still counts against the previous burst's extra shots;
// this burst's extra count is drawn after it.
void NPCAttack::continueBurst() {
    if (AIComponent) {
        Fire();
    } else {
        FireNew();
    }
    if (randBurstState) return;
    // Drawn on the first continuation even if the gate refused its shot; randBurstState then holds
    // the number until the burst ends.
    randShotsAmt = runtime().random().range(0, randomShots);
    randBurstState = true;
}

// Also runs on every idle frame. randShotsAmt is kept, because the next burst's first check in
// update reads it before a new draw.
void NPCAttack::endBurst() {
    shotsFired = 0;
    doneShooting = true;
    randBurstState = false;
}

bool NPCAttack::kitNpcStillOnTarget() const {
    const engine::Object* target = AIComponent->target.get();
    // The null check comes first: with neither a target nor a player, two nulls would compare
    // equal and keep the burst alive.
    const bool onPlayer =
        target && (target == playerObj.get() || (FPSWalker && target == FPSWalker->leanObj.get()));
    const kit::NPC* other = AIComponent->targetNPC.get();
    return onPlayer || (other && other->isActiveAndEnabled());
}

void NPCAttack::lateUpdate() {
    if (!muzzleFlash) return;
    // With a fireRate of 0.097 the flash lasts about 0.058 s. mFlashState means a flash is still
    // owed: it is cleared on lighting, so the renderer is switched on once per shot.
    if (runtime().time().time - shootStartTime < fireRate * kFlashShare) {
        if (!mFlashState) return;
        muzzleFlash->setEnabled(true);
        mFlashState = false;
    } else if (!mFlashState) {
        muzzleFlash->setEnabled(false);
    }
}

bool NPCAttack::gateOpen() {
    // Reloading also drops the interval lock, so the first order after it need not wait out the
    // last shot.
    if (reloading) {
        shooting = false;
        return false;
    }
    if (shooting) {
        // The order that finds the interval over clears the lock but is still refused; the next
        // one passes. After a shot at 2.00 with a 0.1 s interval, an order at 2.12 is refused
        // unless update cleared the lock earlier.
        if (shootStartTime + fireRate < runtime().time().time) shooting = false;
        return false;
    }
    return true;
}

void NPCAttack::Fire() {
    if (!gateOpen()) return;
    FireOneShot();
    shootStartTime = runtime().time().time;
    shooting = true;
    doneShooting = false;
}

void NPCAttack::FireNew() {
    if (!gateOpen()) return;
    if (enemyAttackType == EnemyAttackType::Hostages) {
        ShotHostage();
    } else {
        FireOneShotNew();
    }
    shootStartTime = runtime().time().time;
    shooting = true;
    doneShooting = false;
}

void NPCAttack::FireOneShot() {
    if (!AIComponent) return;
    const engine::Vec3 aim = kitNpcAim();
    const engine::Vec3 origin =
        transform().position() + engine::Vec3::up() * AIComponent->eyeHeight;
    const engine::Vec3 direction = (aim - origin).normalized();
    if (muzzleFlashTransform && WeaponEffectsComponent) {
        WeaponEffectsComponent->bulletTracer(
            direction, muzzleFlashTransform->transform().position(), 0, 0, false);
    }
    // The ray ends at the aim point, spread included, so nothing behind that point is hit.
    if (const auto hit = runtime().system<engine::PhysicsWorld>().raycastPast(
            origin, direction, engine::distance(origin, aim), seesThroughOwnParts(),
            AIComponent->searchMask)) {
        handleHit(*hit, direction, true);
    }
    if (aSource && firesnd && aSource->isActiveAndEnabled()) {
        aSource->setPitch(runtime().random().range(fireFxRandPitch, 1.0f));
        // Heard at the same loudness whatever the source's own volume.
        if (aSource->volume() > 0)
            aSource->playOneShot(firesnd, kNpcShotVolume / aSource->volume());
    }
    countShot();
}

engine::Vec3 NPCAttack::kitNpcAim() const {
    const engine::Vec3 seen = AIComponent->lastVisibleTargetPosition;
    if (engine::distance(transform().position(), seen) <= kPointBlank) return seen;
    // Tested before the player's stance, so a shot at another NPC is not raised by the eye height
    // meant for a standing player.
    if (AIComponent->targetNPC) return seen + randomSpread();
    const bool lowered = FPSWalker && (FPSWalker->crouched || FPSWalker->prone);
    if (lowered || !playerObj) return seen + randomSpread();
    return seen + randomSpread() + playerObj->transform().up() * AIComponent->targetEyeHeight;
}

engine::Vec3 NPCAttack::randomSpread() const {
    auto& random = runtime().random();
    // Braces evaluate left to right, which fixes the draw order as x, y, z; plain function
    // arguments would not guarantee it.
    return {random.range(-inaccuracy, inaccuracy), random.range(-inaccuracy, inaccuracy),
            random.range(-inaccuracy, inaccuracy)};
}

// No random number is drawn for a gun that aims true, so such a level plays as it always did.
engine::Vec3 NPCAttack::settlingSpread() {
    if (firstSpread <= 0) return {};
    const double now = runtime().time().time;
    // Set once and not reset by onEnable or a new burst, so the aim settles a single time.
    if (firstShotTime_ < 0) firstShotTime_ = now;
    const float settled =
        aimTime > 0 ? std::clamp(static_cast<float>(now - firstShotTime_) / aimTime, 0.0f, 1.0f)
                    : 1.0f;
    // With firstSpread 2 and aimTime 4, one second after the first shot settled is 0.25 and each
    // axis strays up to 1.5 m. An aimTime of 0 gives no spread, even on the first shot.
    const float half = firstSpread * (1 - settled);
    if (half <= 0) return {};
    auto& random = runtime().random();
    return {random.range(-half, half), random.range(-half, half), random.range(-half, half)};
}

void NPCAttack::FireOneShotNew() {
    const kit::CameraControl* camera = mainKitCamera(runtime());
    // Without an aim point no ray is cast, yet the shot is still heard and counted, so the burst
    // can end.
    if (camera && camera->TargetPos) {
        const engine::Vec3 aim = camera->TargetPos->transform().position() + settlingSpread();
        const engine::Vec3 origin = transform().position() + kEnemyMuzzle;
        const engine::Vec3 direction = (aim - origin).normalized();
        if (const auto hit = runtime().system<engine::PhysicsWorld>().raycastPast(
                origin, direction, engine::distance(origin, aim), seesThroughOwnParts())) {
            runtime().log().debug({"Hit = ", hit->transform->object().name()});
            handleHit(*hit, direction, true);
        }
    }
    playFireSound();
    countShot();
}

// Aimed at the hostage itself: a guard standing anywhere around its hostage hits it.
void NPCAttack::ShotHostage() {
    if (Hostages) {
        // The offset is added along the world axes, not turned with the guard: a guard at (5, 0,
        // 5) shoots from (5, 1.35, 6). The direction is therefore taken from this point and not
        // from the guard's facing.
        const engine::Vec3 origin = transform().position() + kGuardMuzzle;
        const engine::Vec3 direction = (Hostages->transform().position() - origin).normalized();
        if (const auto hit = runtime().system<engine::PhysicsWorld>().raycastPast(
                origin, direction, kHostageShotRange, seesThroughOwnParts())) {
            runtime().log().debug({"ShotHostage = ", hit->transform->object().name()});
            handleHit(*hit, direction, false);
        }
    }
    playFireSound();
    countShot();
}

// A shot passes through the shooter's own colliders.
std::function<bool(const engine::Collider&)> NPCAttack::seesThroughOwnParts() const {
    // Returns true for colliders the ray must skip. It captures this, so it must not outlive the
    // component.
    return [this](const engine::Collider& collider) {
        return kit::belongsTo(collider.transform(), transform());
    };
}

void NPCAttack::handleHit(const engine::RaycastHit& hit, engine::Vec3 direction, bool withImpact) {
    if (hit.rigidbody) {
        const float step = runtime().system<engine::PhysicsWorld>().fixedDeltaTime();
        // A shorter physics step gives a larger force: 20 becomes 10 at a 0.02 s step and 20 at
        // 0.01 s.
        hit.rigidbody->addForceAtPosition(direction * force / (step * 100), hit.point);
    }
    if (!hit.collider) return;
    const int layer = hit.collider->object().layer();
    if (withImpact && !isPlayerLayer(layer) && WeaponEffectsComponent) {
        WeaponEffectsComponent->impactEffect(hit.collider, hit.point, true, isMeleeAttack,
                                             hit.normal);
    }
    // Drawn before the layer is looked at, so a hit that harms nothing uses up a random number
    // too.
    const float amount = runtime().random().range(damage, 2 * damage);
    damageByLayer(hit, direction, amount);
}

// Asks the hit collider's own object for receivers; layers other than 0, 11, 13 and 20 take no
// damage. The receivers of a layer are tested independently, so an object carrying both is damaged
// through both.
void NPCAttack::damageByLayer(const engine::RaycastHit& hit, engine::Vec3 direction, float amount) {
    engine::Object& target = hit.collider->object();
    const int layer = target.layer();
    const engine::Vec3 from = transform().position();
    if (layer == 0) {
        kit::propHitRule({hit.collider, hit.point, hit.normal, hit.distance, amount, direction,
                          &object(), nullptr, false});
    } else if (isPlayerLayer(layer)) {
        if (auto* player = target.getComponent<kit::PlayerDamageReceiver>()) {
            player->applyDamage(amount, &transform(), isMeleeAttack);
        }
        if (auto* lean = target.getComponent<kit::LeanColliderReceiver>())
            lean->applyDamage(amount);
    } else if (layer == 13) {
        if (auto* character = target.getComponent<CharacterDamage>()) {
            character->ApplyDamage(amount, {}, from, &transform(), false, false, nullptr, 0, false);
        }
        if (auto* part = target.getComponent<kit::BodyPartReceiver>()) {
            part->applyDamage(amount, {}, from, &transform(), false, false);
        }
    }
}

// Uses the source's own volume and pitch, unlike the kit NPC's shot.
void NPCAttack::playFireSound() {
    if (!aSource || !firesnd || !aSource->isActiveAndEnabled()) return;
    if (aSource->clip() != firesnd) aSource->setClip(firesnd);
    aSource->play();
}

void NPCAttack::countShot() {
    shotsFired += 1;
    mFlashState = true;
    // The rest of the burst and the flash depend on update and lateUpdate, so an order switches a
    // disabled gun on.
    setEnabled(true);
}

const engine::Methods& NPCAttack::methods() const {
    // Built on the first call and shared by all guns; it ties the names to member functions, so
    // renaming a string breaks callers that use the name.
    static const engine::Methods table{
        engine::method("Fire", &NPCAttack::Fire),
        engine::method("FireNew", &NPCAttack::FireNew),
    };
    return table;
}

}  // namespace game
