/*
 * Runs an armed character frame by frame: choose the target, find its aim point, test the line of
 * sight, then turn and order a shot. A frame ends early when there is no active target or it is
 * out of sight, so an unseen target is neither faced nor shot at. onHit is the other way in: it
 * can set the target that the next update acts on.
 */
#include "kit/NPC.h"

#include "engine/core/Runtime.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "kit/Hierarchy.h"
#include "kit/Walker.h"

namespace kit {

namespace {
engine::Vec3 flat(engine::Vec3 v) {
    return {v.x, 0, v.z};
}
constexpr float kPlayerAimShare = 0.75f;
}  // namespace

void NPC::update() {
    const float dt = runtime().time().deltaTime;
    if (dt <= 0) return;
    if (huntPlayer && playerObj) {
        target = playerObj;
        // Cleared along with the change of target, because aimHeight would otherwise keep using
        // that NPC's eye height.
        targetNPC.reset();
    }
    seesTarget = false;
    if (!target || !target->activeInHierarchy()) return;
    const engine::Vec3 feet = targetFeet();
    const engine::Vec3 aim = feet + engine::Vec3::up() * aimHeight();
    if (!canSee(aim)) return;
    seesTarget = true;
    lastVisibleTargetPosition = feet;
    faceTowards(aim, dt);
    orderShot(aim);
}

void NPC::onHit(engine::Object* attacker, bool fromPlayer, bool explosion,
                float hitPointsFraction) {
    lastHitTime = runtime().time().time;
    // With the default of 0.65, a hit that leaves 0.7 of the points is ignored and one that leaves
    // 0.6 can provoke a response.
    if (damaged || huntPlayer || explosion || !attacker || hitPointsFraction >= retaliateBelow) {
        return;
    }
    if (fromPlayer) {
        if (ignoreFriendlyFire) return;
        if (!playerObj) playerObj = attacker;
        targetThePlayer();
    } else {
        NPC* other = attacker->getComponentInParent<NPC>();
        if (!other || other == this || other->faction == faction) return;
        target = &other->object();
        targetNPC = other;
    }
    // Reached only once a target was taken, so a hit that was ignored above leaves the NPC able to
    // react to a later one.
    damaged = true;
}

engine::Vec3 NPC::targetFeet() const {
    engine::Vec3 feet = target->transform().position();
    if (target == playerObj) {
        if (const auto* walker = target->getComponent<Walker>()) feet.y -= walker->eyeHeight;
    }
    return feet;
}

float NPC::aimHeight() const {
    return targetNPC ? targetNPC->eyeHeight : targetEyeHeight;
}

engine::Vec3 NPC::eyes() const {
    return transform().position() + engine::Vec3::up() * eyeHeight;
}

bool NPC::canSee(engine::Vec3 aim) const {
    const engine::Vec3 eye = eyes();
    const float distance = engine::distance(eye, aim);
    if (distance > sightRange) return false;
    // Too close for a usable direction; the division below needs a distance above zero.
    if (distance < 1e-3f) return true;
    const auto hits = runtime().system<engine::PhysicsWorld>().raycastAll(
        eye, (aim - eye) / distance, distance, searchMask, false);
    // The first hit outside this NPC decides: a part of the target means a clear view, anything
    // else blocks it. With no such hit the view counts as clear.
    for (const engine::RaycastHit& hit : hits) {
        if (belongsTo(*hit.transform, transform())) continue;
        return belongsTo(*hit.transform, target->transform());
    }
    return true;
}

void NPC::faceTowards(engine::Vec3 point, float dt) {
    const engine::Vec3 heading = flat(point - transform().position());
    if (heading.sqrLength() < 1e-6f) return;
    const engine::Quat wanted = engine::Quat::lookRotation(heading.normalized());
    transform().setRotation(
        engine::Quat::rotateTowards(transform().rotation(), wanted, turnSpeed * dt));
}

void NPC::orderShot(engine::Vec3 aim) {
    const engine::Vec3 heading = flat(aim - transform().position());
    // Both directions are flattened, so a target's height does not hold back fire. One straight
    // above or below has no heading and passes the test.
    if (heading.sqrLength() > 1e-6f &&
        engine::angleBetween(flat(transform().forward()), heading) > fireAngle) {
        return;
    }
    const double now = runtime().time().time;
    if (now < nextFireTime_) return;
    // Counted from now instead of the previous deadline, so time without shooting is not made up
    // by a burst.
    nextFireTime_ = now + fireInterval;
    object().sendMessage("Fire");
}

void NPC::targetThePlayer() {
    target = playerObj;
    targetNPC.reset();
    attackedByPlayer = true;
    if (const auto* capsule = playerObj->getComponent<engine::CapsuleCollider>()) {
        // A capsule 2 high puts the aim point 1.5 above the feet; without a capsule the earlier
        // targetEyeHeight stays.
        targetEyeHeight = capsule->height() * kPlayerAimShare;
    }
}

}  // namespace kit
