/*
 * Advances the player by one frame: input sets the stance and the movement flags, eye height and
 * lean ease towards their targets, walls cut the horizontal step, and the vertical step then lands
 * on the ground or falls. The order matters, because the wall ray and the ground ray both measure
 * from the eye height just updated. The capsule is fitted last, to that same height.
 */
#include "kit/Walker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "kit/FPSPlayer.h"
#include "kit/PlayerInput.h"

namespace kit {

namespace {

// Lands exactly on `to` once it is within reach, so the value cannot swing around its target. From
// 1.8 towards 1.1 with a step of 0.06 the result is 1.74.
float stepTowards(float from, float to, float maxStep) {
    if (std::abs(to - from) <= maxStep) return to;
    return from + (to > from ? maxStep : -maxStep);
}

// Dropping y before normalizing keeps the walking speed the same whatever the slope of the vector.
engine::Vec3 flat(engine::Vec3 v) {
    return engine::Vec3{v.x, 0, v.z}.normalized();
}

constexpr float kHeadAboveEye = 0.15f;
constexpr float kMoveThreshold = 0.1f;

}  // namespace

void Walker::update() {
    const float dt = runtime().time().deltaTime;
    if (dt <= 0) return;
    const FPSPlayer* player = object().getComponent<FPSPlayer>();
    const bool zoomed = player && player->zoomed;
    // A null record stands for a player who may not act: walking stops, but height, lean and
    // falling still run below. Without an FPSPlayer on the object the input is read directly.
    const InputRecord* input = !player || player->inControl() ? findInput(object()) : nullptr;
    readInput(input, zoomed);
    updateHeight(dt);
    updateLean(input, dt);
    engine::Vec3 position = transform().position();
    position += blocked(position, horizontalStep(dt, zoomed));
    moveVertically(position, dt);
    transform().setPosition(position);
    fitCapsule();
}

float Walker::targetHeight() const {
    if (prone) return proneHeight;
    return crouched ? crouchHeight : standingHeight;
}

void Walker::readInput(const InputRecord* input, bool zoomed) {
    // The stance is left alone, so a crouched or prone player stays down when input is withdrawn.
    if (!input) {
        forwardInput = sidewaysInput = 0;
        sprinting = jumpRequested_ = false;
        return;
    }
    forwardInput = std::clamp(input->moveY, -1.0f, 1.0f);
    sidewaysInput = std::clamp(input->moveX, -1.0f, 1.0f);
    toggleStance(*input);
    // Sprinting needs forward input above the threshold, so it cannot start while backing up or
    // only sidestepping.
    sprinting = input->sprintHold && forwardInput > kMoveThreshold && !zoomed && !prone;
    if (sprinting) crouched = false;
    jumpRequested_ = input->jumpPress;
}

void Walker::toggleStance(const InputRecord& input) {
    if (input.crouchHold && !crouchWasHeld_) {
        // From prone this rises to a crouch instead of toggling; otherwise it switches between
        // crouched and standing.
        crouched = prone || !crouched;
        prone = false;
    }
    if (input.proneHold && !proneWasHeld_) {
        prone = !prone;
        crouched = false;
    }
    crouchWasHeld_ = input.crouchHold;
    proneWasHeld_ = input.proneHold;
}

void Walker::updateHeight(float dt) {
    const float target = targetHeight();
    const bool rising = eyeHeight < target;
    // Judged on the height before this frame's step. Getting up from 0.4 to 1.8 counts as rising
    // from prone below 1.1, and as rising from a crouch after that.
    risingFromProne = rising && eyeHeight < crouchHeight;
    risingFromCrouch = rising && !risingFromProne;
    eyeHeight = stepTowards(eyeHeight, target, heightChangeRate * dt);
}

void Walker::updateLean(const InputRecord* input, float dt) {
    float wanted = 0;
    if (input && !sprinting && input->leanLeftHold != input->leanRightHold) {
        wanted = input->leanRightHold ? 1.0f : -1.0f;
    }
    leanAmount = stepTowards(leanAmount, wanted, leanRate * dt);
    if (leanObj) leanObj->transform().setLocalPosition({leanAmount * leanDistance, 0, 0});
}

engine::Vec3 Walker::horizontalStep(float dt, bool zoomed) const {
    engine::Vec3 direction =
        flat(transform().forward()) * forwardInput + flat(transform().right()) * sidewaysInput;
    // Full forward and sideways input together would give a length of 1.41 and a faster diagonal.
    // Shorter vectors are kept, so a half-pressed stick walks slowly.
    if (direction.length() > 1) direction = direction.normalized();
    float speed = walkSpeed;
    if (prone) {
        speed = proneSpeed;
    } else if (crouched) {
        speed = crouchSpeed;
    } else if (sprinting) {
        speed = sprintSpeed;
    }
    if (zoomed) speed *= zoomSpeedFactor;
    return direction * speed * dt;
}

// The part of `step` the player can take from `from`: up to a wall, then sliding along it.
engine::Vec3 Walker::blocked(engine::Vec3 from, engine::Vec3 step) const {
    const float length = step.length();
    if (length <= 0) return step;
    auto& physics = runtime().system<engine::PhysicsWorld>();
    const engine::Vec3 body = from - engine::Vec3::up() * (eyeHeight * 0.5f);
    const engine::Vec3 direction = step / length;
    // The ray is longer than the step by the radius, so that the body's side stops at the wall and
    // not its centre. With a step of 0.1 and a wall 0.45 ahead, 0.05 is allowed.
    const auto wall = physics.raycast(body, direction, length + radius, groundMask, false);
    if (!wall) return step;
    engine::Vec3 allowed = direction * std::max(0.0f, wall->distance - radius);
    const engine::Vec3 rest = step - allowed;
    const engine::Vec3 normal = flat(wall->normal);
    // Taking out the part that points into the wall leaves the motion along it. A second ray then
    // drops the slide if another wall is in its way, as in a corner.
    const engine::Vec3 slide = rest - normal * engine::dot(rest, normal);
    const float slideLength = slide.length();
    if (slideLength > 1e-5f && !physics.raycast(body + allowed, slide / slideLength,
                                                slideLength + radius, groundMask, false)) {
        allowed += slide;
    }
    return allowed;
}

void Walker::moveVertically(engine::Vec3& position, float dt) {
    if (jumpRequested_ && grounded && !prone) {
        // A jump from a crouch only stands the player up; leaving the ground takes another press.
        if (crouched) {
            crouched = false;
        } else {
            verticalSpeed = jumpSpeed;
            grounded = false;
        }
    }
    jumpRequested_ = false;
    if (!grounded) verticalSpeed -= gravity * dt;
    const float rise = verticalSpeed * dt;
    if (verticalSpeed > 0) {
        position.y += rise;
        return;
    }
    // On the ground the ray looks groundSnap below the feet, so walking down a step does not start
    // a fall. In the air it looks only as far as this frame's drop: at -3 m/s and 0.02 s that is
    // 0.06 below the feet.
    const float reach = eyeHeight + (grounded ? groundSnap : -rise);
    const auto ground = runtime().system<engine::PhysicsWorld>().raycast(
        position, -engine::Vec3::up(), reach, groundMask, false);
    grounded = ground.has_value();
    if (ground) {
        position.y = ground->point.y + eyeHeight;
        verticalSpeed = 0;
    } else {
        position.y += rise;
    }
}

void Walker::fitCapsule() const {
    auto* capsule = object().getComponent<engine::CapsuleCollider>();
    if (!capsule) return;
    const float height = eyeHeight + kHeadAboveEye;
    if (std::abs(capsule->height() - height) < 1e-4f) return;
    capsule->setHeight(height);
    // The capsule runs from the feet to 0.15 above the eye, and its centre is measured from the
    // eye. At an eye height of 1.8 it is 1.95 tall with its centre at -0.825.
    capsule->setCenter({0, (kHeadAboveEye - eyeHeight) * 0.5f, 0});
}

}  // namespace kit
