/*
 * Derives the camera pose anew each frame from the player, the mouse look and the lean; only the
 * distance and the field of view carry over, both moving at a limited rate towards their targets.
 * lateUpdate settles the mode first, because the field of view depends on it.
 */
#include "kit/CameraControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "kit/FPSPlayer.h"
#include "kit/MouseLook.h"
#include "kit/PhysicsLayers.h"
#include "kit/PlayerWeapons.h"
#include "kit/Walker.h"
#include "kit/WeaponBehavior.h"

namespace kit {

namespace {

// Lands exactly on `to` once it is within one step, so the value never overshoots or jitters
// around the target.
float stepTowards(float from, float to, float maxStep) {
    if (std::abs(to - from) <= maxStep) return to;
    return from + (to > from ? maxStep : -maxStep);
}

constexpr float kLeanRollDegrees = 10;

}  // namespace

void CameraControl::lateUpdate() {
    if (!playerObj) return;
    updateMode();
    const float dt = runtime().time().deltaTime;
    // At 15 m/s the way from 0 to 3.75 m takes a quarter of a second.
    currentDistance = stepTowards(currentDistance, thirdPersonDistance, distanceChangeRate * dt);

    const MouseLook* look = object().getComponent<MouseLook>();
    const Walker* walker = playerObj->getComponent<Walker>();
    const float pitch = look ? look->pitch : 0;
    const float yaw = playerObj->transform().eulerAngles().y + (look ? look->orbitYaw : 0);
    const float roll = walker ? -walker->leanAmount * kLeanRollDegrees : 0;
    const engine::Quat view = engine::Quat::euler(-pitch, yaw, roll);
    const engine::Vec3 eye = walker && walker->leanObj ? walker->leanObj->transform().position()
                                                       : playerObj->transform().position();
    // placeBehind divides by the offset's length, which is zero at distance 0, so first person
    // must bypass it.
    transform().setPosition(currentDistance > 0 ? placeBehind(eye, view) : eye);
    transform().setRotation(view);

    if (auto* camera = object().getComponent<engine::Camera>()) {
        camera->fieldOfView =
            stepTowards(camera->fieldOfView, targetFieldOfView(), fovChangeRate * dt);
    }
}

void CameraControl::updateMode() {
    const bool wanted = thirdPersonDistance > 0;
    // Only the change into third person is stamped. The flag flips at once, while
    // `currentDistance` is still catching up.
    if (wanted && !thirdPerson) camModeSwitchedTime = static_cast<float>(runtime().time().time);
    thirdPerson = wanted;
}

engine::Vec3 CameraControl::placeBehind(engine::Vec3 eye, engine::Quat view) const {
    // The sideways and upward shift grows over the first metre, so the camera leaves the eye
    // without a jump: at 0.5 m half of it applies.
    const float shoulder = std::min(1.0f, currentDistance);
    const engine::Vec3 offset =
        view * engine::Vec3{thirdPersonOffset.x * shoulder, thirdPersonOffset.y * shoulder,
                            -currentDistance};
    const float length = offset.length();
    const engine::Vec3 direction = offset / length;
    // Casting `cameraRadius` further also finds a wall just behind the camera's place. A wall hit
    // at 2 m puts the camera at 1.8 m; one closer than the radius leaves it at the eye.
    const auto wall = runtime().system<engine::PhysicsWorld>().raycast(
        eye, direction, length + cameraRadius, layers::kPlayerView, false);
    if (!wall) return eye + offset;
    return eye + direction * std::max(0.0f, wall->distance - cameraRadius);
}

float CameraControl::targetFieldOfView() const {
    const FPSPlayer* player = playerObj->getComponent<FPSPlayer>();
    if (!player || !player->zoomed || thirdPerson) return normalFOV;
    const PlayerWeapons* weapons = player->weapons();
    const WeaponBehavior* weapon = weapons ? weapons->currentWeaponBehavior() : nullptr;
    return weapon ? weapon->zoomFOV : normalFOV;
}

}  // namespace kit
