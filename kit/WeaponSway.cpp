/*
 * Eases the weapon object towards a target offset from its rest position, worked out anew each
 * frame from look input and walking. When no offset applies the target is zero, so the gun glides
 * back to rest instead of jumping.
 */
#include "kit/WeaponSway.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "kit/CameraControl.h"
#include "kit/FPSPlayer.h"
#include "kit/PlayerInput.h"
#include "kit/Walker.h"

namespace kit {

void WeaponSway::awake() {
    // Replaces any value set earlier; the object must already be at its rest place.
    restPosition = transform().localPosition();
}

void WeaponSway::update() {
    const float dt = runtime().time().deltaTime;
    if (dt <= 0) return;
    // At rate 8 a 0.02 s frame covers 0.16 of the remaining way. The cap stops frames longer than
    // 0.125 s from overshooting.
    const float follow = std::min(1.0f, followRate * dt);
    const engine::Vec3 local = transform().localPosition();
    transform().setLocalPosition(engine::lerp(local, restPosition + targetOffset(), follow));
}

engine::Vec3 WeaponSway::targetOffset() const {
    const CameraControl* camera = cameraObj ? cameraObj->getComponent<CameraControl>() : nullptr;
    if (!camera || !camera->playerObj) return {};
    const engine::Object& player = *camera->playerObj;
    const PlayerInput* input = findInput(player);
    const FPSPlayer* fps = player.getComponent<FPSPlayer>();
    if (!input || (fps && fps->zoomed)) return {};
    const float x = std::clamp(-input->lookX * swayAmount, -maxSway, maxSway);
    const float y = std::clamp(-input->lookY * swayAmount, -maxSway, maxSway);
    const Walker* walker = player.getComponent<Walker>();
    if (!walker || !walker->grounded) return {x, y, 0};
    const float pace =
        std::min(1.0f, std::max(std::abs(walker->forwardInput), std::abs(walker->sidewaysInput)));
    const float phase = static_cast<float>(runtime().time().time) * bobFrequency;
    // The absolute sine dips the gun twice for each sideways cycle and never lifts it.
    return {x + std::cos(phase) * bobAmount * pace * 0.5f,
            y - std::abs(std::sin(phase)) * bobAmount * pace, 0};
}

}  // namespace kit
