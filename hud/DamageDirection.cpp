/*
 * Turns each new hit on the player into a flash of one of four marks. `lateUpdate` notices the hit
 * by its time, `sideOf` gives the index into `marks`, and the chosen mark then fades by itself.
 */
#include "hud/DamageDirection.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "kit/PlayerDamageReceiver.h"

namespace game {

DamageDirection::Side DamageDirection::sideOf(engine::Vec3 forward, engine::Vec3 right,
                                              engine::Vec3 toAttacker) {
    const float ahead = engine::dot({forward.x, 0, forward.z}, toAttacker);
    const float aside = engine::dot({right.x, 0, right.z}, toAttacker);
    // A tie goes to ahead or behind. With forward (0, 0, 1), right (1, 0, 0) and an offset of (3,
    // 5, -4), `ahead` is -4 and `aside` 3, so the side is Behind.
    if (std::abs(ahead) >= std::abs(aside)) return ahead >= 0 ? Ahead : Behind;
    return aside >= 0 ? Right : Left;
}

void DamageDirection::start() {
    if (!receiver) receiver = runtime().findObjectOfType<kit::PlayerDamageReceiver>();
    for (const auto& mark : marks) {
        if (mark) mark->setFadeAlpha(0);
    }
}

void DamageDirection::lateUpdate() {
    if (!receiver || receiver->lastHitTime <= shownHit_) return;
    // Noted before the checks below, so a hit without an attacker or camera is used up, not shown
    // later.
    shownHit_ = receiver->lastHitTime;
    const engine::Camera* camera = engine::Camera::main(runtime());
    if (!receiver->lastAttacker || !camera) return;
    const engine::Transform& view = camera->transform();
    const engine::Vec3 toAttacker =
        receiver->lastAttacker->transform().position() - view.position();
    const engine::Ref<engine::Graphic>& mark =
        marks[sideOf(view.forward(), view.right(), toAttacker)];
    if (!mark) return;
    mark->setFadeAlpha(1);
    mark->crossFadeAlpha(0, showSeconds, false);
}

}  // namespace game
