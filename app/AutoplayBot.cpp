#include "app/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "controls/InputControl.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "kit/CameraControl.h"
#include "kit/FPSPlayer.h"
#include "kit/Hierarchy.h"
#include "kit/MouseLook.h"
#include "kit/PhysicsLayers.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponBehavior.h"
#include "menus/Message_Popup.h"
#include "opponents/AIController.h"
#include "opponents/CharacterDamage.h"
#include "opponents/KitPlayer.h"

namespace app {

namespace {

// The bot reads the briefing for this long before it closes it, seconds of scene time.
constexpr double kReadingTime = 1.0;
// Above the enemy's feet: the chest, clear of low crates.
constexpr engine::Vec3 kAimHeight{0, 1.35f, 0};
// Degrees the view may turn in one frame, and the largest aim error a shot is taken at.
constexpr float kMaxTurn = 8;
constexpr float kAimTolerance = 0.5f;

float degrees(float radians) {
    return radians * 180.0f / std::numbers::pi_v<float>;
}

// `angle` brought into [-180, 180).
float wrapped(float angle) {
    return std::fmod(std::fmod(angle + 180.0f, 360.0f) + 360.0f, 360.0f) - 180.0f;
}

kit::CameraControl* mainCamera(const engine::Runtime& runtime) {
    engine::Object* holder = runtime.findWithTag("MainCamera");
    return holder ? holder->getComponent<kit::CameraControl>() : nullptr;
}

}  // namespace

void AutoplayBot::beforeFrame() {
    engine::Input& input = runtime_.input();
    input.setAxis("Mouse X", 0);
    input.setAxis("Mouse Y", 0);
    input.setAxis("Joystick Move Y", 0);
    closeBriefing();
    auto* control = runtime_.findObjectOfType<game::InputControl>();
    kit::CameraControl* camera = mainCamera(runtime_);
    if (!control || !camera || !camera->playerObj || control->toggleCameraHold) return;
    const Target target = chooseTarget(*camera);
    if (!target.enemy) return;
    turnTowards(*camera, target.aimPoint);
    if (!target.visible) {
        input.setAxis("Joystick Move Y", 1);
        return;
    }
    if (!control->zoomHold) control->Zooming();
    if (aimedAt(*camera, target.aimPoint) && gunReady(*camera, *control)) control->FireButton(true);
}

void AutoplayBot::closeBriefing() const {
    auto* briefing = runtime_.findObjectOfType<game::Message_Popup>();
    const engine::Time& time = runtime_.time();
    if (briefing && time.time - time.sceneLoadTime >= kReadingTime) briefing->Exit();
}

// The nearest living enemy in sight; the nearest of all when none is in sight.
AutoplayBot::Target AutoplayBot::chooseTarget(const kit::CameraControl& camera) const {
    const engine::Vec3 eye = camera.transform().position();
    Target best;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (auto* enemy : runtime_.findObjectsOfType<game::CharacterDamage>()) {
        if (enemy->hitPoints <= 0 || !enemy->object().getComponent<game::AIController>()) continue;
        const engine::Vec3 point = enemy->transform().position() + kAimHeight;
        const bool visible = inSight(camera, *enemy, point);
        const float distance = (point - eye).length();
        if ((visible && !best.visible) || (visible == best.visible && distance < bestDistance)) {
            best = {enemy, point, visible};
            bestDistance = distance;
        }
    }
    return best;
}

// The player's shot at `point` would reach `enemy` first.
bool AutoplayBot::inSight(const kit::CameraControl& camera, const game::CharacterDamage& enemy,
                          engine::Vec3 point) const {
    const engine::Vec3 eye = camera.transform().position();
    const engine::Vec3 line = point - eye;
    const auto* weapons = game::playerWeaponsOf(&camera);
    const kit::WeaponBehavior* gun = weapons ? weapons->currentWeaponBehavior() : nullptr;
    const engine::LayerMask mask = gun ? gun->shotMask : kit::layers::kPlayerView;
    const auto hits = runtime_.system<engine::PhysicsWorld>().raycastAll(
        eye, line.normalized(), line.length() + 1, mask, false);
    const engine::Transform& player = camera.playerObj->transform();
    for (const auto& hit : hits) {
        if (kit::belongsTo(*hit.transform, player)) continue;
        return hit.collider->object().getComponentInParent<game::CharacterDamage>() == &enemy;
    }
    return false;
}

void AutoplayBot::turnTowards(const kit::CameraControl& camera, engine::Vec3 point) const {
    auto* look = camera.object().getComponent<kit::MouseLook>();
    if (!look || !look->isActiveAndEnabled()) return;
    const engine::Vec3 line = point - camera.transform().position();
    const float yaw = degrees(std::atan2(line.x, line.z));
    const float pitch = degrees(std::atan2(line.y, std::hypot(line.x, line.z)));
    const float turn = wrapped(yaw - camera.playerObj->transform().eulerAngles().y);
    const float tilt = pitch - look->pitch;
    runtime_.input().setAxis("Mouse X", std::clamp(turn, -kMaxTurn, kMaxTurn) / look->sensitivityX);
    runtime_.input().setAxis("Mouse Y", std::clamp(tilt, -kMaxTurn, kMaxTurn) / look->sensitivityY);
}

bool AutoplayBot::aimedAt(const kit::CameraControl& camera, engine::Vec3 point) const {
    const engine::Transform& view = camera.transform();
    const engine::Vec3 wanted = (point - view.position()).normalized();
    const engine::Vec3 facing = view.rotation() * engine::Vec3::forward();
    const float cosine = std::clamp(engine::dot(wanted, facing), -1.0f, 1.0f);
    return degrees(std::acos(cosine)) <= kAimTolerance;
}

bool AutoplayBot::gunReady(const kit::CameraControl& camera,
                           const game::InputControl& input) const {
    const auto* weapons = game::playerWeaponsOf(&camera);
    const kit::WeaponBehavior* gun = weapons ? weapons->currentWeaponBehavior() : nullptr;
    return gun && gun->haveWeapon && gun->readyToFire() && input.FPSPlayerComponent &&
           input.FPSPlayerComponent->inControl();
}

}  // namespace app
