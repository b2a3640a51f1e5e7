#include "app/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "app/Recorder.h"
#include "controls/InputControl.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "kit/CameraControl.h"
#include "kit/FPSPlayer.h"
#include "kit/Hierarchy.h"
#include "kit/MouseLook.h"
#include "kit/PhysicsLayers.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponBehavior.h"
#include "menus/Message_Popup.h"
#include "menus/PopUp.h"
#include "opponents/AIController.h"
#include "opponents/Animal.h"
#include "opponents/AnimalDamage.h"
#include "opponents/CharacterDamage.h"
#include "opponents/KitPlayer.h"
#include "profile/ProfileKeys.h"
#include "profile/SelectedMission.h"
#include "scenes/AnimalTemplate.h"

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
    closeDialogs();
    auto* control = runtime_.findObjectOfType<game::InputControl>();
    kit::CameraControl* camera = mainCamera(runtime_);
    if (!control || !camera || !camera->playerObj || control->toggleCameraHold) return;
    const Target target = chooseTarget(*camera);
    if (!target.object) return;
    turnTowards(*camera, target.aimPoint);
    if (!target.visible) {
        input.setAxis("Joystick Move Y", 1);
        return;
    }
    if (!control->zoomHold) press(*control, "Zooming");
    // Held while a shot is due and released once the gun fired, as a finger would.
    press(*control, "FireButton",
          {aimedAt(*camera, target.aimPoint, target.tolerance) && gunReady(*camera, *control)});
}

void AutoplayBot::press(engine::Component& component, std::string_view operation,
                        std::vector<engine::Arg> args) const {
    if (recorder_) recorder_->call(component, operation, args);
    (*component.methods().find(operation))(component, args);
}

void AutoplayBot::closeDialogs() const {
    const engine::Time& time = runtime_.time();
    // A pop-up that stops the world (the hunt's hint) stops scene time as well.
    const bool paused = time.timeScale <= 0;
    if (!paused && time.time - time.sceneLoadTime < kReadingTime) return;
    if (auto* briefing = runtime_.findObjectOfType<game::Message_Popup>()) press(*briefing, "Exit");
    for (auto* popUp : runtime_.findObjectsOfType<game::PopUp>()) press(*popUp, "closePopUp");
}

std::vector<AutoplayBot::Target> AutoplayBot::candidates() const {
    std::vector<Target> found;
    for (auto* enemy : runtime_.findObjectsOfType<game::CharacterDamage>()) {
        if (enemy->hitPoints <= 0 || !enemy->object().getComponent<game::AIController>()) continue;
        found.push_back(
            {&enemy->object(), enemy->transform().position() + kAimHeight, kAimTolerance});
    }
    if (!found.empty()) return found;
    auto& prefs = runtime_.preferences();
    const bool everyKill = game::SelectedMission::series(prefs) == "Shotgun";
    const std::string target = prefs.getString(game::keys::GPTarget);
    for (auto* animal : runtime_.findObjectsOfType<game::AnimalDamage>()) {
        if (animal->dead()) continue;
        const auto* wander = animal->object().getComponent<game::Animal>();
        const bool urgent = wander && wander->charging();
        if (!urgent && !everyKill && game::rankName(animal->rank) != target) continue;
        engine::Object& body = animal->object();
        const auto* box = body.getComponent<engine::BoxCollider>();
        const float half = box ? 0.3f * std::min(box->size().x, box->size().y) : 0.2f;
        Target entry{&body,
                     body.transform().position() + engine::Vec3{0, scenes::aimHeight(body), 0}};
        const float distance = std::max(
            1.0f, engine::distance(entry.aimPoint, mainCamera(runtime_)->transform().position()));
        entry.tolerance = std::min(kAimTolerance, degrees(std::atan(half / distance)));
        entry.urgent = urgent;
        found.push_back(entry);
    }
    return found;
}

// A charging animal first; then the nearest target in sight; the nearest of all when none is.
AutoplayBot::Target AutoplayBot::chooseTarget(const kit::CameraControl& camera) const {
    const engine::Vec3 eye = camera.transform().position();
    Target best;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (Target candidate : candidates()) {
        candidate.visible = inSight(camera, *candidate.object, candidate.aimPoint);
        const float distance = (candidate.aimPoint - eye).length();
        const auto rank = [](const Target& t) { return (t.urgent ? 2 : 0) + (t.visible ? 1 : 0); };
        if (!best.object || rank(candidate) > rank(best) ||
            (rank(candidate) == rank(best) && distance < bestDistance)) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

// The player's shot at `point` would reach `target` first.
bool AutoplayBot::inSight(const kit::CameraControl& camera, const engine::Object& target,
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
        return kit::belongsTo(*hit.transform, target.transform());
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

bool AutoplayBot::aimedAt(const kit::CameraControl& camera, engine::Vec3 point,
                          float tolerance) const {
    const engine::Transform& view = camera.transform();
    const engine::Vec3 wanted = (point - view.position()).normalized();
    const engine::Vec3 facing = view.rotation() * engine::Vec3::forward();
    const float cosine = std::clamp(engine::dot(wanted, facing), -1.0f, 1.0f);
    return degrees(std::acos(cosine)) <= tolerance;
}

bool AutoplayBot::gunReady(const kit::CameraControl& camera,
                           const game::InputControl& input) const {
    const auto* weapons = game::playerWeaponsOf(&camera);
    const kit::WeaponBehavior* gun = weapons ? weapons->currentWeaponBehavior() : nullptr;
    return gun && gun->haveWeapon && gun->readyToFire() && input.FPSPlayerComponent &&
           input.FPSPlayerComponent->inControl();
}

}  // namespace app
