#pragma once

#include <limits>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "kit/PhysicsLayers.h"

namespace engine {
struct RaycastHit;
class Transform;
}  // namespace engine

namespace kit {

class PlayerWeapons;
struct GunStats;

// One gun of the player, on its own child object of the weapon object; only the current
// weapon's object is active. While the fire button is held it fires at most one shot every
// `fireRate` seconds (semi-automatic guns need a new press for each shot) until the clip is
// empty, then reloads from its reserve. A shot is `pellets` rays from the main camera with a
// random spread; each first hit gets an impact effect, a push and the hit rule of its layer.
// Each shot kicks the aim up by `recoil` degrees, which settles back over the next moments.
class WeaponBehavior : public engine::Component {
public:
    std::string weaponName;
    int slot = 1;  // 0-9, chosen by the input's selectWeap<slot>Press
    bool haveWeapon = false;
    int bulletsPerClip = 30;
    int bulletsLeft = 30;
    int ammo = 90;  // reserve outside the clip
    int maxAmmo = 240;
    float fireRate = 0.1f;  // seconds between shots
    bool semiAuto = false;
    float reloadTime = 2;
    float damage = 25;  // per pellet, up to fullDamageRange
    int pellets = 1;
    float range = 300;
    float fullDamageRange = 300;            // metres; beyond it the damage falls to half at `range`
    float force = 2;                        // impulse given to a hit rigid body, newton-seconds
    float spread = 1.5f;                    // degrees either side, firing from the hip
    float zoomSpread = 0.1f;                // the same through the sights
    float zoomFOV = 45;                     // camera field of view through the sights
    bool scope = false;                     // a scope rather than iron sights
    float recoil = 0;                       // degrees the aim kicks up with each shot
    float recoilRecovery = 10;              // degrees per second it settles back
    std::string model;                      // mesh of the gun as the player sees it
    engine::Vec3 muzzleOffset{0, 0, 0.6f};  // from the weapon object, local
    engine::LayerMask shotMask = layers::kPlayerView;
    // A hit from behind a character within this many metres is a backstab (a blade's); 0: never.
    float backstabRange = 0;
    engine::AudioClipPtr fireSnd;
    engine::AudioClipPtr reloadSnd;
    engine::AudioClipPtr emptySnd;

    // From a shot until the fire interval after it has passed; opponents hear this.
    bool shooting = false;
    bool reloading = false;
    int shotsFired = 0;

    void update() override;
    void onDisable() override;

    // Takes every value of `stats`, with a full clip and reserve (not yet owned).
    void fit(const GunStats& stats);
    // Damage of one pellet hitting at `distance` metres.
    float damageAt(float distance) const;
    // Starts a reload when the clip is not full and there is reserve ammunition.
    void reload();
    // Owned, with a full clip and a full reserve.
    void fillAmmo();
    bool readyToFire() const;
    // True when a hit of this weapon from `attackerPos` on `target` is a backstab: the attacker
    // within backstabRange, in the half behind the way the target faces.
    bool backstabs(const engine::Transform& target, engine::Vec3 attackerPos) const;

private:
    void pullTrigger(bool held);
    void fireOneShot();
    void firePellet(engine::Vec3 origin, engine::Quat view);
    void applyHit(const engine::RaycastHit& hit, engine::Vec3 direction);
    void finishReload();
    void play(const engine::AudioClipPtr& clip) const;
    engine::Vec3 muzzle() const;
    PlayerWeapons* owner() const;

    double lastShotTime_ = -std::numeric_limits<double>::infinity();
    double reloadEndTime_ = 0;
    bool triggerWasHeld_ = false;
};

}  // namespace kit
