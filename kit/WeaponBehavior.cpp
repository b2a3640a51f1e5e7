/*
 * Runs one gun from trigger to hit. Each frame update ends a reload that is due, then passes the
 * player's input to reload and pullTrigger; a shot goes on through fireOneShot and firePellet to
 * applyHit, which hands it to the scene's HitRules. The gun keeps its own ammunition and timing,
 * but takes input, view, effects and sound source from the PlayerWeapons found above it in the
 * hierarchy.
 */
#include "kit/WeaponBehavior.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "kit/FPSPlayer.h"
#include "kit/GunStats.h"
#include "kit/Hierarchy.h"
#include "kit/HitRules.h"
#include "kit/MouseLook.h"
#include "kit/PlayerInput.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponEffects.h"

namespace kit {

namespace {
// Frame times add up in float steps; without this slack a 0.1 s rate at 0.02 s frames would
// fire every sixth frame instead of every fifth.
constexpr double kTimeSlack = 1e-4;
}  // namespace

void WeaponBehavior::update() {
    const double now = runtime().time().time;
    // Comes before the trigger is handled, so a gun whose reload ends in this frame can also fire
    // in it.
    if (reloading && now + kTimeSlack >= reloadEndTime_) finishReload();
    // The exact opposite of the time test in readyToFire. The last shot time starts at minus
    // infinity, so a gun that has never fired is ready and not shooting.
    shooting = now - lastShotTime_ + kTimeSlack < fireRate;
    const PlayerWeapons* weapons = owner();
    const PlayerInput* input = weapons ? weapons->input() : nullptr;
    if (!input) {
        // Forgetting the trigger means that a button still held when input comes back counts as a
        // new press.
        triggerWasHeld_ = false;
        return;
    }
    if (input->reloadPress) reload();
    pullTrigger(input->fireHold);
}

// Putting the gun away abandons a reload without losing rounds, because they move only in
// finishReload. The last shot time stays, so switching guns does not shorten the fire interval.
void WeaponBehavior::onDisable() {
    reloading = false;
    shooting = false;
    triggerWasHeld_ = false;
}

void WeaponBehavior::fit(const GunStats& stats) {
    weaponName = stats.name;
    bulletsPerClip = bulletsLeft = stats.clip;
    ammo = maxAmmo = stats.reserve;
    fireRate = stats.fireInterval;
    semiAuto = stats.semiAuto;
    reloadTime = stats.reloadTime;
    damage = stats.damage;
    pellets = stats.pellets;
    range = stats.range;
    fullDamageRange = stats.fullDamageRange;
    force = stats.force;
    spread = stats.hipSpread;
    zoomSpread = stats.sightSpread;
    scope = stats.scope;
    zoomFOV = stats.sightFov;
    recoil = stats.recoil;
    recoilRecovery = stats.recoilRecovery;
    model = stats.model;
    fireSnd = engine::makeAudioClip(stats.shotSound, 0.8f);
    reloadSnd = engine::makeAudioClip("reload", 0.6f);
    emptySnd = engine::makeAudioClip("empty_click", 0.1f);
}

float WeaponBehavior::damageAt(float distance) const {
    // The second test also keeps the division below from dividing by zero when the two ranges are
    // equal.
    if (distance <= fullDamageRange || range <= fullDamageRange) return damage;
    // With damage 25, full up to 100 m and a range of 300 m, a hit at 200 m gives beyond = 0.5 and
    // 18.75 damage. The cap holds the damage at half past the range.
    const float beyond = std::min(1.0f, (distance - fullDamageRange) / (range - fullDamageRange));
    return damage * (1 - 0.5f * beyond);
}

void WeaponBehavior::reload() {
    if (reloading || bulletsLeft >= bulletsPerClip || ammo <= 0) return;
    reloading = true;
    reloadEndTime_ = runtime().time().time + reloadTime;
    play(reloadSnd);
}

void WeaponBehavior::fillAmmo() {
    haveWeapon = true;
    bulletsLeft = bulletsPerClip;
    ammo = maxAmmo;
}

bool WeaponBehavior::backstabs(const engine::Transform& target, engine::Vec3 attackerPos) const {
    engine::Vec3 toAttacker = attackerPos - target.position();
    // Height is dropped, so both the distance and the side are judged on the ground plane. An
    // attacker exactly abreast gives a dot product of 0, which is no backstab.
    toAttacker.y = 0;
    if (backstabRange <= 0 || toAttacker.length() > backstabRange) return false;
    return engine::dot(target.forward(), toAttacker) < 0;
}

bool WeaponBehavior::readyToFire() const {
    return !reloading && bulletsLeft > 0 &&
           runtime().time().time - lastShotTime_ + kTimeSlack >= fireRate;
}

void WeaponBehavior::pullTrigger(bool held) {
    const bool pressed = held && !triggerWasHeld_;
    // Stored before any of the returns below, so a semi-automatic press made during a reload or
    // the fire interval is used up and does not fire later.
    triggerWasHeld_ = held;
    if (!held || (semiAuto && !pressed) || reloading) return;
    if (bulletsLeft <= 0) {
        // Only a new press clicks; holding the button on an empty gun would otherwise play the
        // sound every frame. When there is no reserve, reload does nothing.
        if (pressed) play(emptySnd);
        reload();
        return;
    }
    if (!readyToFire()) return;
    fireOneShot();
    if (bulletsLeft == 0) reload();
}

// Expects a round in the clip and an owner above the gun, which is used unchecked; update has
// found the owner before the trigger is pulled. The counters and the shot time are set before the
// pellets fly, so hit rules already see this shot counted. One shot costs one round however many
// pellets it has.
void WeaponBehavior::fireOneShot() {
    --bulletsLeft;
    ++shotsFired;
    lastShotTime_ = runtime().time().time;
    shooting = true;
    const engine::Transform& view = owner()->viewTransform();
    for (int pellet = 0; pellet < pellets; ++pellet) firePellet(view.position(), view.rotation());
    play(fireSnd);
    if (recoil <= 0 || !owner()->cameraObj) return;
    if (auto* look = owner()->cameraObj->getComponent<MouseLook>())
        look->kick(recoil, recoilRecovery);
}

void WeaponBehavior::firePellet(engine::Vec3 origin, engine::Quat view) {
    PlayerWeapons& weapons = *owner();
    const FPSPlayer* player = weapons.player();
    const float cone = player && player->zoomed ? zoomSpread : spread;
    engine::Random& random = runtime().random();
    // The two angles are drawn independently, so the pellets fill a square around the aim, not a
    // circle. A spread of 0 sends the shot straight along the view.
    const float pitch = random.range(-cone, cone);
    const float yaw = random.range(-cone, cone);
    const engine::Vec3 direction =
        view * (engine::Quat::euler(pitch, yaw, 0) * engine::Vec3::forward());
    const auto hits = runtime().system<engine::PhysicsWorld>().raycastAll(origin, direction, range,
                                                                          shotMask, false);
    const engine::Transform* self = weapons.playerObj ? &weapons.playerObj->transform() : nullptr;
    // Skips hits on the player's own hierarchy, so a ray starting at the eye does not stop on the
    // shooter. The first remaining entry is taken as the impact, which relies on the hits being
    // ordered by distance.
    const auto first = std::find_if(hits.begin(), hits.end(), [&](const engine::RaycastHit& hit) {
        return !self || !belongsTo(*hit.transform, *self);
    });
    const bool hitSomething = first != hits.end();
    if (WeaponEffects* effects = weapons.effects()) {
        // The ray starts at the camera, but the tracer is drawn from the muzzle with the same
        // direction and length. A miss draws it over the full range.
        effects->bulletTracer(direction, muzzle(), hitSomething ? first->distance : range, 0, true);
    }
    if (hitSomething) applyHit(*first, direction);
}

void WeaponBehavior::applyHit(const engine::RaycastHit& hit, engine::Vec3 direction) {
    // The push is given per pellet, so a gun with several pellets pushes a body once for each that
    // hits.
    if (hit.rigidbody && !hit.rigidbody->isKinematic()) {
        hit.rigidbody->addForceAtPosition(direction * force, hit.point, engine::ForceMode::Impulse);
    }
    PlayerWeapons& weapons = *owner();
    if (WeaponEffects* effects = weapons.effects()) {
        effects->impactEffect(hit.collider, hit.point, false, false, hit.normal);
    }
    Hit shot{hit.collider,
             hit.point,
             hit.normal,
             hit.distance,
             damageAt(hit.distance),
             direction,
             weapons.playerObj.get(),
             this,
             false};
    runtime().state<HitRules>().dispatch(shot);
}

void WeaponBehavior::finishReload() {
    reloading = false;
    // Limited by both the room in the clip and the reserve: with 12 of 30 rounds left and 10 in
    // reserve, 10 are loaded, leaving 22 and 0.
    const int loaded = std::min(bulletsPerClip - bulletsLeft, ammo);
    bulletsLeft += loaded;
    ammo -= loaded;
}

void WeaponBehavior::play(const engine::AudioClipPtr& clip) const {
    // The sound comes from the source on the weapon object, which the guns share, and is dropped
    // silently if there is none or it is inactive.
    const PlayerWeapons* weapons = owner();
    auto* source = weapons ? weapons->object().getComponent<engine::AudioSource>() : nullptr;
    if (clip && source && source->isActiveAndEnabled()) source->playOneShot(clip);
}

engine::Vec3 WeaponBehavior::muzzle() const {
    return transform().transformPoint(muzzleOffset);
}

PlayerWeapons* WeaponBehavior::owner() const {
    return object().getComponentInParent<PlayerWeapons>();
}

}  // namespace kit
