#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class AudioSource;
class Object;
}  // namespace engine

namespace kit {

// The kit's own armed non-player character. While it sees its current target (a clear line
// from its eyes to the target's aim point on `searchMask`, within `sightRange`) it remembers
// where the target stood, turns towards it and, once facing it, orders a shot every
// `fireInterval` seconds by sending the message "Fire" to its own object, where its NPC fire
// component answers. A hunting NPC always targets the player. Its origin is at its feet.
class NPC : public engine::Component {
public:
    engine::Ref<engine::Object> playerObj;
    engine::Ref<engine::Object> target;      // the current target
    engine::Ref<NPC> targetNPC;              // set when the target is another NPC
    engine::Vec3 lastVisibleTargetPosition;  // the target's feet when last seen
    float targetEyeHeight = 1.2f;            // aim point above the target's feet
    float eyeHeight = 1.6f;                  // own eyes above own feet
    engine::LayerMask searchMask = engine::LayerMask::defaultRaycastLayers();
    float sightRange = 60;
    float turnSpeed = 270;         // degrees per second
    float fireAngle = 10;          // degrees off the target within which it fires
    float fireInterval = 1;        // seconds between fire orders
    float retaliateBelow = 0.65f;  // share of the hit points left below which it fights back
    int faction = 1;
    bool huntPlayer = false;
    bool ignoreFriendlyFire = false;
    bool damaged = false;  // hit hard enough once to fight back
    bool attackedByPlayer = false;
    bool seesTarget = false;
    double lastHitTime = -1;  // scaled time of the last hit; -1 before any
    engine::Ref<engine::AudioSource> voice;

    void update() override;

    // Called by the character's damage receiver on every hit, with the share of its hit
    // points left. The first hit that leaves less than `retaliateBelow` makes a calm NPC fight
    // back: it targets the player after a hit from the player (unless it ignores friendly
    // fire), aiming at three quarters of the player's height, or the attacking NPC when that
    // one belongs to another faction. Blasts do not count.
    void onHit(engine::Object* attacker, bool fromPlayer, bool explosion, float hitPointsFraction);
    // Where the target's feet are: for the player the eye point lowered by its walker's height.
    engine::Vec3 targetFeet() const;

private:
    float aimHeight() const;
    engine::Vec3 eyes() const;
    bool canSee(engine::Vec3 aim) const;
    void faceTowards(engine::Vec3 point, float dt);
    void orderShot(engine::Vec3 aim);
    void targetThePlayer();

    double nextFireTime_ = 0;
};

}  // namespace kit
