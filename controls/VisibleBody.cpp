/*
 * Places, turns and scales the player's body model and picks its animation clips from the walker's
 * state, in first and third person. start() finds the components through the camera; after that
 * dOUpdate() takes a snapshot of the frame and passes it to one view's method, which runs a
 * one-time enter step after a switch, follows the player, then chooses a pose. Height, offsets and
 * angles are eased fields shared by both views. The pose step changes them after the model has
 * been placed, so their new values show on the next frame.
 */
#include "controls/VisibleBody.h"

#include <algorithm>
#include <cmath>

#include "controls/InputControl.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "kit/CameraControl.h"
#include "kit/FPSPlayer.h"
#include "kit/MouseLook.h"
#include "kit/Walker.h"
#include "kit/WeaponSway.h"
#include "opponents/KitPlayer.h"

namespace game {

namespace {

// The per-frame idle turn steps, in degrees per second (2 and 1 per frame at 60 frames).
constexpr float kIdleTurnRate = 120;
// Used for turns to the left, where the leftover body angle unwinds at half the speed.
constexpr float kSlowTurnRate = 60;

// Moves at constant speed and lands exactly on the target: from 10 to 0 in steps of 4 gives 6, 2,
// 0. The step must not be negative.
float stepTo(float x, float target, float step) {
    if (std::abs(target - x) <= step) return target;
    return x + std::copysign(step, target - x);
}

// Covers a share of the remaining gap, so it slows down near the target. A rate of 7 at 60 frames
// per second closes about 12% per frame; the clamp stops a long frame, such as 7 · 0.2 = 1.4, from
// overshooting.
float blendTo(float x, float target, float k) {
    return x + (target - x) * std::clamp(k, 0.0f, 1.0f);
}

// Critically damped spring towards `target`, as cameras follow.
engine::Vec3 smoothDamp(engine::Vec3 current, engine::Vec3 target, engine::Vec3& velocity,
                        float smoothTime, float dt) {
    // Keeps omega finite when the smoothing time is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) without calling it. With smoothTime 0.1 and dt 0.02, omega is 20, x is
    // 0.4 and decay is about 0.67; a gap of 1 at rest shrinks to 1.4 · 0.67, about 0.94.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const engine::Vec3 change = current - target;
    const engine::Vec3 temp = (velocity + change * omega) * dt;
    // The velocity belongs to the caller and carries over to the next frame. temp already holds
    // the old value, so overwriting it here does not disturb the result.
    velocity = (velocity - temp * omega) * decay;
    return target + (change + temp) * decay;
}

}  // namespace

// One frame's inputs, read once so that every step below works from the same values. Steps
// multiplied by sdt are per second; those multiplied by ts are per frame and only follow the time
// scale.
struct VisibleBody::Frame {
    float sdt;
    float ts;
    bool fp;
    float F;  // forward input
    float X;  // sideways input of the touch controls
    bool crouched;
    bool sprinting;
};

// The order matters: the camera supplies the player and weapon objects, and these supply the
// remaining components. Missing pieces are skipped here, and later code checks for them.
void VisibleBody::start() {
    if (!CameraControlComponent) CameraControlComponent = mainKitCamera(runtime());
    if (CameraControlComponent) {
        playerObj = CameraControlComponent->playerObj;
        weaponObj = CameraControlComponent->weaponObj;
        if (!SmoothMouseLookComponent) {
            SmoothMouseLookComponent =
                CameraControlComponent->object().getComponent<kit::MouseLook>();
        }
    }
    if (playerObj) {
        InputComponent = playerObj->getComponent<InputControl>();
        FPSPlayerComponent = playerObj->getComponent<kit::FPSPlayer>();
        walkerComponent = playerObj->getComponent<kit::Walker>();
    }
    if (weaponObj) GunSwayComponent = weaponObj->getComponent<kit::WeaponSway>();
    if (objectWithAnims) AnimationComponent = objectWithAnims->getComponent<engine::Animation>();
    if (Pilot) AnimationComponentPilot = Pilot->getComponent<engine::Animation>();
    if (AnimationComponent) AnimationComponent->setWrapMode(engine::WrapMode::Loop);
    if (AnimationComponentShadow) AnimationComponentShadow->setWrapMode(engine::WrapMode::Loop);
    if (playerObj) {
        const engine::Vec3 p = playerObj->transform().position();
        verticalPos = p.y - modelUpAmt;
        tempPosX = p.x;
        tempPosZ = p.z;
    }
    // With both flags false, the first update runs the enter step of whichever view is active.
    meshState1 = meshState2 = false;
    // Activates the whole object; the enter steps later switch only the mesh's enabled flag.
    if (fpSkinnedMesh) fpSkinnedMesh->object().setActive(true);
}

void VisibleBody::dOUpdate() {
    const engine::Time& time = runtime().time();
    // A paused game or an empty frame leaves the pose untouched.
    if (time.timeScale <= 0 || time.smoothDeltaTime <= 0) return;
    // The methods below use these three without checking, so this guard must stay ahead of them.
    if (!playerObj || !walkerComponent || !CameraControlComponent) return;
    const kit::Walker& walker = *walkerComponent;
    const Frame f{time.smoothDeltaTime,
                  time.timeScale,
                  !CameraControlComponent->thirdPerson,
                  walker.forwardInput,
                  InputComponent ? InputComponent->moveX : walker.sidewaysInput,
                  walker.crouched,
                  walker.sprinting};
    if (f.fp) {
        firstPerson(f);
    } else {
        thirdPerson(f);
    }
}

// Runs once per switch. The shadow body and the weapon go on casting shadows but are not drawn
// themselves, leaving the first-person mesh as the visible body.
void VisibleBody::enterFirstPerson() {
    if (shadowSkinnedMesh)
        shadowSkinnedMesh->shadowCastingMode = engine::ShadowCastingMode::ShadowsOnly;
    if (weaponMesh) weaponMesh->shadowCastingMode = engine::ShadowCastingMode::ShadowsOnly;
    if (accMesh) accMesh->setActive(false);
    // Third person switched the body off; coming back must show it again.
    if (fpSkinnedMesh) fpSkinnedMesh->setEnabled(true);
    if (engine::Transform* parent = shadowParent()) {
        // Undoes the scale that third person put on the parent.
        parent->setLocalScale(engine::Vec3::one());
        parent->setLocalPosition(fpShadowMeshPos);
    }
    const engine::Vec3 p = playerObj->transform().position();
    verticalPos = p.y - modelUpAmt;
    tempPosX = p.x;
    tempPosZ = p.z;
    // Setting one flag and clearing the other arms the opposite enter step for the next switch.
    meshState1 = true;
    meshState2 = false;
}

// The reverse of enterFirstPerson: the shadow body becomes the visible one and the first-person
// mesh is disabled.
void VisibleBody::enterThirdPerson() {
    if (shadowSkinnedMesh) shadowSkinnedMesh->shadowCastingMode = engine::ShadowCastingMode::On;
    if (engine::Transform* parent = shadowParent()) {
        parent->setLocalPosition(tpMeshPos);
        parent->setLocalScale(engine::Vec3::one() * tpMeshScale);
    }
    if (weaponMesh) weaponMesh->shadowCastingMode = engine::ShadowCastingMode::On;
    if (fpSkinnedMesh) fpSkinnedMesh->setEnabled(false);
    if (accMesh) accMesh->setActive(true);
    // Starts the follow position on its target, so the body has no distance to catch up after the
    // switch.
    tempBodyPosition = playerObj->transform().position() - engine::Vec3{0, modelUpAmt, 0};
    meshState1 = false;
    meshState2 = true;
}

// modelUpAmt is subtracted, so a larger value puts the body lower. The damping time is the
// camera's own setting.
void VisibleBody::smoothFollow(float sdt) {
    const engine::Vec3 target = playerObj->transform().position() - engine::Vec3{0, modelUpAmt, 0};
    tempSmoothedPos = target;
    tempBodyPosition = smoothDamp(tempBodyPosition, target, dampvel,
                                  CameraControlComponent->positionSmoothTime, sdt);
}

void VisibleBody::firstPerson(const Frame& f) {
    if (!meshState1) enterFirstPerson();
    const engine::Transform& player = playerObj->transform();
    smoothFollow(f.sdt);
    // The offsets are added after the damping and not stored in tempBodyPosition, so they turn
    // with the player at once and do not build up over frames.
    transform().setPosition(tempBodyPosition + player.forward() * modelForwardAmt +
                            player.right() * modelRightMod);
    tempBodyAngles = {modelPitchAmt, player.eulerAngles().y + rotAngleAmt, 0};
    transform().setEulerAngles(tempBodyAngles);
    // Five units of scale per second: a gap of 0.25 closes in 0.05 seconds.
    modelScaleAmt =
        stepTo(modelScaleAmt, f.crouched ? modelCrouchScale : modelStandScale, f.sdt * 5);
    transform().setLocalScale(engine::Vec3::one() * modelScaleAmt);
    const kit::Walker& walker = *walkerComponent;
    // Lying down or dead, the body slides to 1.75 units behind the player, and the clip already
    // playing is left alone.
    if (walker.prone || (FPSPlayerComponent && FPSPlayerComponent->hitPoints <= 0)) {
        modelForwardAmt = blendTo(modelForwardAmt, -1.75f, f.sdt * 7);
        return;
    }
    // Swimming and holding breath share the airborne pose and differ only in the forward offset.
    if (!walker.grounded || walker.holdingBreath || walker.swimming) {
        const bool underwater = walker.holdingBreath || walker.swimming;
        airStep(f, underwater ? modelForwardSwimming : modelForward, modelUpFP);
        return;
    }
    // The ground steps in movement() do not touch modelForwardAmt, so the way back from the prone
    // offset has to be made here, while the player rises.
    if (walker.risingFromProne || walker.risingFromCrouch) {
        modelForwardAmt =
            blendTo(modelForwardAmt, f.crouched ? modelForwardCrouch : modelForward, f.sdt * 7);
    }
    movement(f);
}

// Unlike first person, this applies no pitch, forward or sideways offset and no crouch scale,
// though the shared easing of pitch and sideways offset continues in the background.
void VisibleBody::thirdPerson(const Frame& f) {
    if (!meshState2) enterThirdPerson();
    smoothFollow(f.sdt);
    transform().setPosition(tempBodyPosition);
    tempBodyAngles = {0, playerObj->transform().eulerAngles().y + rotAngleAmt, 0};
    // For smoothTime seconds after a view switch the body turns at slerpSpeed; then the rate
    // climbs towards 64. At 60 frames per second that is a factor of about 1.07, where 1 is the
    // full turn, so the lag disappears.
    if (runtime().time().time < CameraControlComponent->camModeSwitchedTime + smoothTime) {
        slerpSpeedAmt = slerpSpeed;
    } else {
        slerpSpeedAmt = stepTo(slerpSpeedAmt, 64, f.sdt * speedUpTime);
    }
    transform().setRotation(engine::Quat::slerp(
        transform().rotation(), engine::Quat::euler(tempBodyAngles), f.sdt * slerpSpeedAmt));
    transform().setLocalScale(engine::Vec3::one() * modelStandScale);
    const kit::Walker& walker = *walkerComponent;
    if (walker.prone || (FPSPlayerComponent && FPSPlayerComponent->hitPoints <= 0)) return;
    if (!walker.grounded || walker.holdingBreath || walker.swimming) {
        airStep(f, modelForward, modelUp);
        return;
    }
    movement(f);
}

// Everything is eased rather than set, so take-off and landing do not snap. At 220 degrees per
// second, a jump angle of 45 is reached in about 0.2 seconds.
void VisibleBody::airStep(const Frame& f, float forwardTarget, float upTarget) {
    rotAngleAmt = stepTo(rotAngleAmt, jumpAngle, f.sdt * 220);
    modelRightMod = blendTo(modelRightMod, 0, f.sdt * 7);
    modelForwardAmt = blendTo(modelForwardAmt, forwardTarget, f.sdt * 7);
    modelUpAmt = stepTo(modelUpAmt, upTarget, 2 * f.sdt);
    setSpeed("jump", 0.3f);
    crossFade("jump", 0.2f);
}

void VisibleBody::movement(const Frame& f) {
    const bool zoomed = FPSPlayerComponent && FPSPlayerComponent->zoomed;
    speedAmt = zoomed ? 0.67f : 1.0f;
    // Scales clip playback with the stronger of the two inputs: full forward while zoomed gives
    // 0.67. The sideways part comes from the walker, while f.X decides which strafe clip plays.
    speedMax = std::max(std::abs(f.F), std::abs(walkerComponent->sidewaysInput)) * speedAmt;
    if (std::abs(f.F) > 0.1f) {
        walking(f);
    } else {
        standingOrStrafing(f);
    }
}

// Called only with forward input beyond 0.1 either way. Crouching is tested first, so it wins over
// sprinting.
void VisibleBody::walking(const Frame& f) {
    modelRightMod = blendTo(modelRightMod, 0, f.sdt * 7);
    const float standing = f.fp ? modelUpFP : modelUp;
    // A negative direction gives the clip a negative speed, so walking back reuses the forward
    // clips played in reverse.
    const float direction = f.F > 0.1f ? 1.0f : -1.0f;
    if (f.crouched) {
        setSpeed("crouchwalk", direction * crouchWalkAnimSpeed);
        crossFade("crouchwalk", 0.3f);
        modelUpAmt = stepTo(modelUpAmt, f.fp ? modelUpCrouchFP : modelUpCrouch, f.sdt * 1.5f);
        modelPitchAmt = stepTo(modelPitchAmt, modelPitch, 2 * f.ts);
    } else if (f.sprinting) {
        // These fades reach the main animation only; sync() below brings the shadow's along.
        if (AnimationComponent) {
            AnimationComponent->crossFade("walk", 0.25f);
            AnimationComponent->crossFade("run", 0.25f);
        }
        setSpeed("run", direction * sprintAnimSpeed * speedMax);
        sync("run");
        modelUpAmt = stepTo(modelUpRun, standing, 2 * f.sdt);
        modelPitchAmt = f.fp ? stepTo(modelPitchAmt, modelPitchRun, 2 * f.ts)
                             : stepTo(modelPitchAmt, modelPitch, 6 * f.ts);
        if (!f.fp && direction < 0) runtime().log().debug("Sprint Active not");
    } else {
        if (AnimationComponent) AnimationComponent->crossFade("walk", 0.25f);
        setSpeed("walk", direction * walkAnimSpeed * speedMax);
        sync("walk");
        modelUpAmt = stepTo(modelUpAmt, standing, 2 * f.sdt);
        modelPitchAmt = stepTo(modelPitchAmt, modelPitch, (f.fp ? 0.4f : 2.0f) * f.ts);
        if (!f.fp) runtime().log().debug("Walking");
    }
    diagonalLean(f);
}

// Turns the body towards a diagonal. Forward-right and back-left give +strafeAngle, forward-left
// and back-right give -strafeAngle, and sideways input within 0.1 gives 0. Since walking() needs
// forward input beyond 0.1, F <= 0.1 here means backwards.
void VisibleBody::diagonalLean(const Frame& f) {
    float target = 0;
    if ((f.X > 0.1f && f.F > 0.1f) || (f.X < -0.1f && f.F <= 0.1f)) target = strafeAngle;
    if ((f.X > 0.1f && f.F <= 0.1f) || (f.X < -0.1f && f.F > 0.1f)) target = -strafeAngle;
    rotAngleAmt = stepTo(rotAngleAmt, target, f.sdt * 220);
}

void VisibleBody::standingOrStrafing(const Frame& f) {
    modelPitchAmt = stepTo(modelPitchAmt, modelPitch, (f.fp ? 0.4f : 2.0f) * f.ts);
    // First person needs a firmer push: an input of 0.2 strafes in third person but counts as
    // turning or idle in first.
    const float threshold = f.fp ? 0.3f : 0.1f;
    if (std::abs(f.X) <= threshold) {
        turningOrIdle(f);
        return;
    }
    const bool right = f.X > threshold;
    modelRightMod = blendTo(modelRightMod, 0, f.sdt * 7);
    rotAngleAmt = stepTo(rotAngleAmt, 0, f.sdt * 220);
    if (f.crouched) {
        const std::string clip = right ? "crouchstraferight" : "crouchstrafeleft";
        crossFade(clip, 0.3f);
        setSpeed(clip, crouchWalkAnimSpeed * speedMax);
        modelUpAmt = stepTo(modelUpAmt, f.fp ? modelUpCrouchFP : modelUpCrouch, f.sdt * 1.5f);
    } else {
        const std::string clip = right ? "straferight" : "strafeleft";
        crossFade(clip, 0.3f);
        // Upright strafing plays at 1.27 times the input strength, or twice when sprinting; full
        // input gives 1.27 or 2.
        setSpeed(clip, speedMax * (f.sprinting ? 2.0f : 1.27f));
        modelUpAmt = stepTo(modelUpAmt, f.fp ? modelUpFP : modelUp, 2 * f.sdt);
    }
    runtime().log().debug(right ? "Strafing right" : "Strafing left");
}

void VisibleBody::turningOrIdle(const Frame& f) {
    const float delta = SmoothMouseLookComponent ? SmoothMouseLookComponent->horizontalDelta : 0;
    // The sign is flipped, so a positive mouse delta ends up as a negative, rightward turn. A
    // steady delta of 1 at 60 frames per second gives -0.17, -0.31, -0.42, which passes the 0.4
    // limit on the third frame; a single small twitch does not.
    smoothedTurnAmt = blendTo(smoothedTurnAmt, -delta, f.sdt * 10);
    // In this mode the turn is zeroed every frame, so no turning step is played.
    if (!f.fp && SmoothMouseLookComponent && SmoothMouseLookComponent->thirdPersonIdleRotation) {
        smoothedTurnAmt = 0;
    }
    const bool turning = std::abs(smoothedTurnAmt) > 0.4f;
    if (turning) {
        const bool towardsRight = smoothedTurnAmt < -0.4f;
        modelRightMod = blendTo(modelRightMod, idleRight, f.sdt * 7);
        rotAngleAmt =
            stepTo(rotAngleAmt, 0, f.sdt * (towardsRight ? kIdleTurnRate : kSlowTurnRate));
        // Crouched in third person, only the offset and angle ease; the clip and height stay as
        // they were.
        if (f.crouched && !f.fp) return;
        const std::string side = towardsRight ? "right" : "left";
        const std::string clip = (f.crouched ? "crouchstrafe" : "strafe") + side;
        setSpeed(clip, f.crouched ? 0.7f : 1.0f);
        crossFade(clip, 0.4f);
        const float up = f.crouched ? modelUpCrouchFP : (f.fp ? modelUpFP : modelUp);
        modelUpAmt = stepTo(modelUpAmt, up, (f.crouched ? 1.5f : 2.0f) * f.sdt);
        return;
    }
    // The idle clips and offsets belong to first person. In third person a still body keeps its
    // last clip and offsets.
    if (!f.fp) return;
    modelRightMod = blendTo(modelRightMod, f.crouched ? crouchRight : idleRight, f.sdt * 7);
    rotAngleAmt = stepTo(rotAngleAmt, f.crouched ? crouchAngle : idleAngle, f.sdt * kIdleTurnRate);
    if (f.crouched) {
        crossFade("crouchidle", 0.4f);
        modelUpAmt = stepTo(modelUpAmt, modelUpCrouchFP, f.sdt * 1.5f);
    } else {
        crossFade("idle2", 0.4f);
        modelUpAmt = stepTo(modelUpAmt, modelUpFP, 2 * f.sdt);
    }
}

// Drives the main and shadow animations together, so the shadow matches the body; either may be
// missing.
void VisibleBody::crossFade(const std::string& clip, float seconds) const {
    if (AnimationComponent) AnimationComponent->crossFade(clip, seconds);
    if (AnimationComponentShadow) AnimationComponentShadow->crossFade(clip, seconds);
}

// A clip that a player does not have is skipped, and the other player still gets the speed.
void VisibleBody::setSpeed(const std::string& clip, float speed) const {
    for (const auto& player : {AnimationComponent, AnimationComponentShadow}) {
        if (!player) continue;
        if (engine::AnimationState* state = player->state(clip)) state->setSpeed(speed);
    }
}

// Fades the shadow to the clip and copies the main clip's position into it, keeping the steps in
// phase. Normalized time makes this work even if the two clips differ in length. Without a main
// state, only the fade happens.
void VisibleBody::sync(const std::string& clip) const {
    if (!AnimationComponentShadow) return;
    AnimationComponentShadow->crossFade(clip, 0.25f);
    const engine::AnimationState* main =
        AnimationComponent ? AnimationComponent->state(clip) : nullptr;
    engine::AnimationState* shadow = AnimationComponentShadow->state(clip);
    if (main && shadow) shadow->setNormalizedTime(main->normalizedTime());
}

// Null without a shadow mesh or when the mesh has no parent, so callers must test it.
engine::Transform* VisibleBody::shadowParent() const {
    return shadowSkinnedMesh ? shadowSkinnedMesh->transform().parent() : nullptr;
}

// Has no effect until start() has found the mouse look.
void VisibleBody::CameraMovement(bool state) {
    if (SmoothMouseLookComponent) SmoothMouseLookComponent->setEnabled(state);
}

// The pilot is faded into the run over a second. The shadow gets only the matching speed and phase
// for its run clip, with no fade of its own.
void VisibleBody::RunatStart() {
    if (AnimationComponentPilot) {
        AnimationComponentPilot->crossFade("run", 1);
        if (auto* run = AnimationComponentPilot->state("run")) run->setSpeed(1.3f);
    }
    if (AnimationComponentShadow) {
        if (auto* run = AnimationComponentShadow->state("run")) {
            run->setSpeed(1.3f);
            const engine::AnimationState* main =
                AnimationComponent ? AnimationComponent->state("run") : nullptr;
            if (main) run->setNormalizedTime(main->normalizedTime());
        }
    }
}

// Acts at once but is not repeated, so the next enter step can change accMesh again.
void VisibleBody::SwithcTPStoFPS() {
    if (fpSkinnedMesh) fpSkinnedMesh->object().setActive(true);
    if (accMesh) accMesh->setActive(false);
}

void VisibleBody::SwithcFPStoTPS() {
    SwithcTPStoFPS();
}

// Only these four can be looked up by name; start and dOUpdate are not in the table.
const engine::Methods& VisibleBody::methods() const {
    static const engine::Methods table{
        engine::method("CameraMovement", &VisibleBody::CameraMovement),
        engine::method("RunatStart", &VisibleBody::RunatStart),
        engine::method("SwithcTPStoFPS", &VisibleBody::SwithcTPStoFPS),
        engine::method("SwithcFPStoTPS", &VisibleBody::SwithcFPStoTPS),
    };
    return table;
}

}  // namespace game
