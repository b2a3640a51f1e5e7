/*
 * Splits look input into pitch, which stays here, and yaw, which either turns the player object or
 * collects in an orbit angle while the player idles in third person. Recoil is added to the same
 * pitch, and the amount still owed is paid back frame by frame before new input is read.
 */
#include "kit/MouseLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "kit/CameraControl.h"
#include "kit/FPSPlayer.h"
#include "kit/PlayerInput.h"

namespace kit {

namespace {
constexpr float kIdleThreshold = 0.1f;
}

void MouseLook::update() {
    horizontalDelta = 0;
    // The window keeps the pointer locked only while mouse moves turn the view.
    runtime().input().setCursorLocked(false);
    // The helpers below dereference playerObj unchecked, so this test has to come first.
    if (runtime().time().deltaTime <= 0 || !playerObj) return;
    // Runs ahead of the control check, so recoil also settles while the player is dead or
    // restarting.
    settleRecoil(runtime().time().deltaTime);
    const FPSPlayer* player = playerObj->getComponent<FPSPlayer>();
    const PlayerInput* input = findInput(*playerObj);
    if (!input || (player && !player->inControl())) return;
    runtime().input().setCursorLocked(true);
    horizontalDelta = input->lookX * degreesPerUnitX();
    const float lookY = invertY ? -input->lookY : input->lookY;
    pitch = std::clamp(pitch + lookY * degreesPerUnitY(), minimumPitch, maximumPitch);
    thirdPersonIdleRotation = playerIdleInThirdPerson();
    if (thirdPersonIdleRotation) {
        orbitYaw += horizontalDelta;
        return;
    }
    // Adds the collected orbit to the turn: after circling 90 degrees, a look of 2 turns the
    // player by 92.
    turnPlayer(orbitYaw + horizontalDelta);
    orbitYaw = 0;
}

void MouseLook::onDisable() {
    runtime().input().setCursorLocked(false);
    horizontalDelta = 0;
    thirdPersonIdleRotation = false;
}

void MouseLook::kick(float degrees, float recovery) {
    pitch = std::clamp(pitch + degrees, minimumPitch, maximumPitch);
    recoilLeft_ += degrees;
    // The newest kick's rate applies to everything still unsettled.
    recoilRecovery_ = recovery;
}

void MouseLook::settleRecoil(float dt) {
    if (recoilLeft_ <= 0) return;
    // Capped so the view never settles past the kick: with 0.5 left, 10 per second over 0.1 s
    // gives 0.5, not 1.
    const float back = std::min(recoilLeft_, recoilRecovery_ * dt);
    recoilLeft_ -= back;
    pitch = std::clamp(pitch - back, minimumPitch, maximumPitch);
}

// A mouse count moves the aim by the same share of the picture through the scope as without.
float MouseLook::scopeFactor() const {
    const CameraControl* camera = object().getComponent<CameraControl>();
    if (!camera || camera->normalFOV <= 0) return 1;
    const float narrowing = camera->targetFieldOfView() / camera->normalFOV;
    // A view of 45 against 60 gives 0.75 times scopeSensitivity; at the normal view that setting
    // has no effect.
    return narrowing < 1 ? narrowing * scopeSensitivity : narrowing;
}

bool MouseLook::playerIdleInThirdPerson() const {
    const CameraControl* camera = object().getComponent<CameraControl>();
    const PlayerInput* input = findInput(*playerObj);
    return camera && camera->thirdPerson && input && std::abs(input->moveX) < kIdleThreshold &&
           std::abs(input->moveY) < kIdleThreshold;
}

void MouseLook::turnPlayer(float degrees) const {
    if (degrees == 0) return;
    engine::Transform& player = playerObj->transform();
    const float yaw = player.eulerAngles().y + degrees;
    player.setRotation(engine::Quat::euler(0, yaw, 0));
}

}  // namespace kit
