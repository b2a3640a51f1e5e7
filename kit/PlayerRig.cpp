/*
 * Puts the player together as two object trees: the body, with its lean collider and aim point as
 * children, and the camera, with the weapon object as its child. The steps fill one shared
 * PlayerRig and must run in the order body, view, weapons, since the later ones read pointers that
 * the earlier ones stored. They also wire the components to each other through object references.
 */
#include "kit/PlayerRig.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "kit/CameraControl.h"
#include "kit/FPSPlayer.h"
#include "kit/LeanColliderReceiver.h"
#include "kit/MouseLook.h"
#include "kit/PhysicsLayers.h"
#include "kit/PlayerDamageReceiver.h"
#include "kit/PlayerMenu.h"
#include "kit/PlayerWeapons.h"
#include "kit/StandardWeapons.h"
#include "kit/Walker.h"
#include "kit/WeaponEffects.h"
#include "kit/WeaponSway.h"

namespace kit {

namespace {

constexpr float kHeadRadius = 0.25f;
// Relative to the eye point, which is the player object's position: with the eye at 1.8 m this
// lies 1.35 m above the ground.
constexpr engine::Vec3 kChest{0, -0.45f, 0};
constexpr engine::Vec3 kWeaponHold{0.2f, -0.2f, 0.35f};

engine::Object& buildBody(engine::Runtime& runtime, engine::Vec3 eye, PlayerRig& rig) {
    engine::Object& player = runtime.createObject("Player");
    player.setTag("Player");
    player.setLayer(layers::kPlayer);
    player.transform().setPosition(eye);
    auto& walker = player.addComponent<Walker>();
    // The capsule reaches 0.15 m above the eye and down to the ground. With a standing height of
    // 1.8 it is 1.95 tall and centred at 0.15 - 0.975 = -0.825, so it spans from +0.15 to -1.8
    // around the eye.
    const float height = walker.standingHeight + 0.15f;
    player.addComponent<engine::CapsuleCollider>(walker.radius, height,
                                                 engine::Vec3{0, 0.15f - height * 0.5f, 0});
    rig.fpsPlayer = &player.addComponent<FPSPlayer>();
    player.addComponent<PlayerDamageReceiver>();
    player.addComponent<PlayerMenu>();

    engine::Object& lean = runtime.createObject("LeanCollider", &player);
    lean.setLayer(layers::kPlayerLean);
    lean.transform().setLocalPosition({});
    lean.addComponent<engine::SphereCollider>(kHeadRadius);
    lean.addComponent<LeanColliderReceiver>();
    walker.leanObj = &lean;

    engine::Object& targetPos = runtime.createObject("TargetPos", &player);
    targetPos.transform().setLocalPosition(kChest);

    rig.player = &player;
    rig.lean = &lean;
    rig.targetPos = &targetPos;
    rig.walker = &walker;
    return player;
}

void buildView(engine::Runtime& runtime, PlayerRig& rig) {
    engine::Object& camera = runtime.createObject("MainCamera");
    camera.setTag("MainCamera");
    // The camera is no child of the player, so it is given the eye position here and reaches the
    // body through the playerObj references.
    camera.transform().setPosition(rig.player->transform().position());
    camera.addComponent<engine::Camera>();
    rig.mouseLook = &camera.addComponent<MouseLook>();
    rig.mouseLook->playerObj = rig.player;
    rig.cameraControl = &camera.addComponent<CameraControl>();
    rig.cameraControl->playerObj = rig.player;
    rig.cameraControl->TargetPos = rig.targetPos;
    rig.camera = &camera;
}

void buildWeapons(engine::Runtime& runtime, PlayerRig& rig) {
    engine::Object& weapon = runtime.createObject("Weapon", rig.camera);
    weapon.transform().setLocalPosition(kWeaponHold);
    rig.weapons = &weapon.addComponent<PlayerWeapons>();
    rig.weapons->playerObj = rig.player;
    rig.weapons->cameraObj = rig.camera;
    weapon.addComponent<WeaponSway>().cameraObj = rig.camera;
    weapon.addComponent<WeaponEffects>();
    weapon.addComponent<engine::AudioSource>().priority = engine::AudioPriority::Own;
    addAssaultRifle(weapon);
    addSniperRifle(weapon);
    // These two links wait until here because the body and the camera are built before the weapon
    // object exists.
    rig.fpsPlayer->weaponObj = &weapon;
    rig.cameraControl->weaponObj = &weapon;
    rig.weapon = &weapon;
}

}  // namespace

PlayerRig buildPlayerRig(engine::Runtime& runtime, engine::Vec3 eye) {
    engine::Runtime::Construction building(runtime);
    PlayerRig rig{};
    buildBody(runtime, eye, rig);
    buildView(runtime, rig);
    buildWeapons(runtime, rig);
    return rig;
}

}  // namespace kit
