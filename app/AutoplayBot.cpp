/*
 * Plays the mission by setting input axes and calling the operations behind the on-screen
 * controls. Before each frame it closes dialogs, picks a target afresh from the world and turns
 * towards it, then walks forward if the target is hidden, or zooms and fires if it is in sight.
 * Operations are called by name and also go to the recorder when there is one.
 */
#include "app/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "app/Recorder.h"
#include "controls/InputControl.h"
#include "engine/core/Runtime.h"
#include "kit/CameraControl.h"
#include "kit/FPSPlayer.h"
#include "kit/MouseLook.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponBehavior.h"
#include "menus/Message_Popup.h"
#include "menus/PopUp.h"
#include "opponents/KitPlayer.h"

namespace app {

namespace {

// The bot reads the briefing for this long before it closes it, seconds of scene time.
constexpr double kReadingTime = 1.0;
// Degrees the view may turn in one frame.
constexpr float kMaxTurn = 8;

float degrees(float radians) {
    return radians * 180.0f / std::numbers::pi_v<float>;
}

// `angle` brought into [-180, 180).
float wrapped(float angle) {
    // `fmod` keeps the sign of its first argument, so 360 is added and a second `fmod` taken to
    // make the value positive. 350 becomes -10, and -190 becomes 170.
    return std::fmod(std::fmod(angle + 180.0f, 360.0f) + 360.0f, 360.0f) - 180.0f;
}

}  // namespace

void AutoplayBot::beforeFrame() {
    engine::Input& input = runtime_.input();
    // The axes are cleared first because several returns follow, and an old turn or walk would
    // otherwise carry on.
    input.setAxis("Mouse X", 0);
    input.setAxis("Mouse Y", 0);
    input.setAxis("Joystick Move Y", 0);
    // Done before the checks below, so dialogs are closed even when there is no camera or target
    // yet.
    closeDialogs();
    auto* control = runtime_.findObjectOfType<game::InputControl>();
    kit::CameraControl* camera = mainCamera(runtime_);
    if (!control || !camera || !camera->playerObj || control->toggleCameraHold) return;
    const Target target = chooseTarget(*camera);
    if (!target.object) return;
    // This sets only the axes, which the coming step applies, so the aim test below still sees the
    // view as it was before this turn.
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
    // Recorded before the call, so the entry precedes anything the operation causes. The name must
    // be in the component's method table, as the result of the lookup is used directly.
    if (recorder_) recorder_->call(component, operation, args);
    (*component.methods().find(operation))(component, args);
}

void AutoplayBot::closeDialogs() const {
    const engine::Time& time = runtime_.time();
    // A pop-up that stops the world (the hunt's hint) stops scene time as well.
    const bool paused = time.timeScale <= 0;
    // A paused world is exempt from the wait: a pause 0.4 seconds into the scene would hold the
    // clock at 0.4, and the dialog would never be closed.
    if (!paused && time.time - time.sceneLoadTime < kReadingTime) return;
    if (auto* briefing = runtime_.findObjectOfType<game::Message_Popup>()) press(*briefing, "Exit");
    for (auto* popUp : runtime_.findObjectsOfType<game::PopUp>()) press(*popUp, "closePopUp");
}

// A charging animal first; then the nearest target in sight; the nearest of all when none is.
Target AutoplayBot::chooseTarget(const kit::CameraControl& camera) const {
    const engine::Vec3 eye = camera.transform().position();
    Target best;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (Target candidate : livingTargets(runtime_)) {
        candidate.visible = inSight(runtime_, camera, *candidate.object, candidate.aimPoint);
        const float distance = (candidate.aimPoint - eye).length();
        // Ranks run from 0 to 3, and urgency outweighs sight: a charging animal out of sight has 2
        // and beats a calm one in view with 1. Distance decides only between equal ranks, and on a
        // tie the earlier one stays.
        const auto rank = [](const Target& t) { return (t.urgent ? 2 : 0) + (t.visible ? 1 : 0); };
        if (!best.object || rank(candidate) > rank(best) ||
            (rank(candidate) == rank(best) && distance < bestDistance)) {
            best = candidate;
            bestDistance = distance;
        }
    }
    // With no living target the object is empty, which `beforeFrame` tests for.
    return best;
}

void AutoplayBot::turnTowards(const kit::CameraControl& camera, engine::Vec3 point) const {
    auto* look = camera.object().getComponent<kit::MouseLook>();
    if (!look || !look->isActiveAndEnabled()) return;
    const engine::Vec3 line = point - camera.transform().position();
    // Yaw is 0 along +z and grows towards +x, so a point at x 1, z 1 lies at 45 degrees.
    const float yaw = degrees(std::atan2(line.x, line.z));
    const float pitch = degrees(std::atan2(line.y, std::hypot(line.x, line.z)));
    // Wrapping picks the shorter way round: a wanted yaw of -170 with the body at 170 gives 20,
    // not -340. Yaw is measured on the player object, but pitch on the look component.
    const float turn = wrapped(yaw - camera.playerObj->transform().eulerAngles().y);
    const float tilt = pitch - look->pitch;
    // The turn is limited in degrees and then converted to axis units. A 90 degree turn takes 12
    // frames: eleven of 8 degrees and one of 2.
    runtime_.input().setAxis("Mouse X",
                             std::clamp(turn, -kMaxTurn, kMaxTurn) / look->degreesPerUnitX());
    runtime_.input().setAxis("Mouse Y",
                             std::clamp(tilt, -kMaxTurn, kMaxTurn) / look->degreesPerUnitY());
}

bool AutoplayBot::aimedAt(const kit::CameraControl& camera, engine::Vec3 point,
                          float tolerance) const {
    const engine::Transform& view = camera.transform();
    const engine::Vec3 wanted = (point - view.position()).normalized();
    const engine::Vec3 facing = view.rotation() * engine::Vec3::forward();
    // Rounding can push the product of two unit vectors slightly past 1, where `acos` gives NaN
    // and the comparison would fail on a perfect aim.
    const float cosine = std::clamp(engine::dot(wanted, facing), -1.0f, 1.0f);
    return degrees(std::acos(cosine)) <= tolerance;
}

bool AutoplayBot::gunReady(const kit::CameraControl& camera,
                           const game::InputControl& input) const {
    const auto* weapons = game::playerWeaponsOf(&camera);
    const kit::WeaponBehavior* gun = weapons ? weapons->currentWeaponBehavior() : nullptr;
    // The pointers are tested before they are used, so a missing weapon or player counts as not
    // ready.
    return gun && gun->haveWeapon && gun->readyToFire() && input.FPSPlayerComponent &&
           input.FPSPlayerComponent->inControl();
}

}  // namespace app
