/*
 * Lists what the player should shoot at and tests whether a shot would get there. livingTargets
 * gives living soldiers or, when there are none, animals, each with an aim point and a tolerance
 * in degrees. inSight then casts a ray from the camera to such a point. The visible flag is left
 * unset here, for the caller to fill.
 */
#include "app/Targets.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "kit/CameraControl.h"
#include "kit/Hierarchy.h"
#include "kit/PhysicsLayers.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponBehavior.h"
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

// Above the enemy's feet: the chest, clear of low crates.
constexpr engine::Vec3 kAimHeight{0, 1.35f, 0};
// The largest aim error a shot at a soldier is taken at, degrees.
constexpr float kAimTolerance = 0.5f;

float degrees(float radians) {
    return radians * 180.0f / std::numbers::pi_v<float>;
}

}  // namespace

// Gives null both when no object has the tag and when the tagged one lacks a CameraControl.
kit::CameraControl* mainCamera(const engine::Runtime& runtime) {
    engine::Object* holder = runtime.findWithTag("MainCamera");
    return holder ? holder->getComponent<kit::CameraControl>() : nullptr;
}

std::vector<Target> livingTargets(engine::Runtime& runtime) {
    std::vector<Target> found;
    for (auto* enemy : runtime.findObjectsOfType<game::CharacterDamage>()) {
        if (enemy->hitPoints <= 0 || !enemy->object().getComponent<game::AIController>()) continue;
        found.push_back(
            {&enemy->object(), enemy->transform().position() + kAimHeight, kAimTolerance});
    }
    // A single living soldier is enough to keep animals off the list.
    if (!found.empty()) return found;
    auto& prefs = runtime.preferences();
    const bool everyKill = game::SelectedMission::series(prefs) == "Shotgun";
    const std::string target = prefs.getString(game::keys::GPTarget);
    const kit::CameraControl* camera = mainCamera(runtime);
    for (auto* animal : runtime.findObjectsOfType<game::AnimalDamage>()) {
        if (animal->dead()) continue;
        const auto* wander = animal->object().getComponent<game::Animal>();
        // A charging animal gets past both the series and the kind test below.
        const bool urgent = wander && wander->charging();
        if (!urgent && !everyKill && game::rankName(animal->rank) != target) continue;
        engine::Object& body = animal->object();
        const auto* box = body.getComponent<engine::BoxCollider>();
        // Radius of the part to hit: 0.3 of the box's smaller side in x and y, so a box 1 wide and
        // 2 high gives 0.3. Without a box it is 0.2.
        const float half = box ? 0.3f * std::min(box->size().x, box->size().y) : 0.2f;
        Target entry{&body,
                     body.transform().position() + engine::Vec3{0, scenes::aimHeight(body), 0}};
        // Held to at least 1 so that the division below cannot meet zero. With no camera, 1 is
        // used, the widest angle this formula allows.
        const float distance =
            camera
                ? std::max(1.0f, engine::distance(entry.aimPoint, camera->transform().position()))
                : 1.0f;
        // The angle the radius covers at that distance, capped at kAimTolerance. A radius of 0.3
        // at distance 20 covers about 0.86 degrees, so 0.5 is used; at 100 it covers about 0.17,
        // which is kept.
        entry.tolerance = std::min(kAimTolerance, degrees(std::atan(half / distance)));
        entry.urgent = urgent;
        found.push_back(entry);
    }
    return found;
}

bool inSight(engine::Runtime& runtime, const kit::CameraControl& camera,
             const engine::Object& target, engine::Vec3 point) {
    const engine::Vec3 eye = camera.transform().position();
    const engine::Vec3 line = point - eye;
    const auto* weapons = game::playerWeaponsOf(&camera);
    const kit::WeaponBehavior* gun = weapons ? weapons->currentWeaponBehavior() : nullptr;
    // The answer depends on the weapon held, since its shotMask decides which layers the ray can
    // meet.
    const engine::LayerMask mask = gun ? gun->shotMask : kit::layers::kPlayerView;
    // The ray runs one unit past the point, so a collider lying just behind it is still met.
    const auto hits = runtime.system<engine::PhysicsWorld>().raycastAll(
        eye, line.normalized(), line.length() + 1, mask, false);
    const engine::Transform& player = camera.playerObj->transform();
    // The player's own colliders are passed over and the first other hit decides, which counts on
    // the hits being ordered from near to far. With no such hit the answer is false, even if
    // nothing blocks the line.
    for (const auto& hit : hits) {
        if (kit::belongsTo(*hit.transform, player)) continue;
        return kit::belongsTo(*hit.transform, target.transform());
    }
    return false;
}

}  // namespace app
