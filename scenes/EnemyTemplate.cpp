/*
 * Assembles a campaign soldier from its layout entry. buildEnemy creates the object and its
 * components in turn, handing the animator, agent and voice made first to the damage receiver and
 * the AI that refer to them. The gun, routes and optional marker come from helpers, and the result
 * gathers the pointers a caller needs for further wiring. Positions from the layout are shifted by
 * the origin, while parts attached to the soldier use local offsets.
 */
#include "scenes/EnemyTemplate.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "kit/PhysicsLayers.h"
#include "opponents/AIController.h"
#include "opponents/CharacterDamage.h"
#include "opponents/ModifiedHealthBar.h"
#include "opponents/NPCAttack.h"
#include "opponents/RagdollForce.h"
#include "opponents/WaypointGroup.h"
#include "scenes/EnemyMarker.h"
#include "scenes/GamePlayHud.h"

namespace scenes {

namespace {

constexpr float kBodyRadius = 0.4f;
constexpr float kBodyHeight = 1.8f;
constexpr engine::Vec3 kLaserOrigin{0, 1.5f, 0.4f};
// The unalerted laser points this far ahead of the sniper.
constexpr engine::Vec3 kLaserEnd{0, 1.2f, 25};

// Creates a part that moves and turns with its parent, since the offset is local to it.
engine::Object& child(engine::Runtime& runtime, engine::Object& parent, std::string name,
                      engine::Vec3 localPosition) {
    engine::Object& object = runtime.createObject(std::move(name), &parent);
    object.transform().setLocalPosition(localPosition);
    return object;
}

// Builds a route as one object with a numbered child per point: "Guard Patrol" holds "Guard
// Patrol1", "Guard Patrol2" and so on. The route hangs under the group and not under the soldier,
// so its points stay in place while the soldier walks them.
game::WaypointGroup* buildRoute(engine::Runtime& runtime, engine::Object& group,
                                const std::string& name, const std::vector<engine::Vec3>& points,
                                engine::Vec3 origin) {
    // No points means no route object at all, and the AI's waypoint field receives null.
    if (points.empty()) return nullptr;
    engine::Object& route = runtime.createObject(name, &group);
    for (std::size_t i = 0; i < points.size(); ++i) {
        engine::Object& point = runtime.createObject(name + std::to_string(i + 1), &route);
        point.transform().setPosition(origin + points[i]);
    }
    return &route.addComponent<game::WaypointGroup>();
}

// Describes the body that replaces the soldier; nothing is created here. The builder captures
// nothing, so it does not depend on the soldier still existing when it runs.
engine::Template deadBody(const std::string& name) {
    return {name + " (dead)", [](engine::Object& root) {
                root.addComponent<engine::MeshRenderer>().mesh = "soldier_dead";
                root.addComponent<game::RagdollForce>();
            }};
}

// Adds the gun to the soldier itself and its flash, laser start and aim point as children, so they
// turn with him.
game::NPCAttack& addGun(engine::Runtime& runtime, engine::Object& enemy, const LayoutEnemy& wanted,
                        const SoldierSounds& sounds) {
    auto& gun = enemy.addComponent<game::NPCAttack>();
    gun.damage = wanted.gun.damage;
    gun.burstShots = wanted.gun.burstShots;
    gun.randomShots = wanted.gun.randomShots;
    gun.fireRate = wanted.gun.fireRate;
    gun.firesnd = sounds.gunshot;
    engine::Object& flash = child(runtime, enemy, "MuzzleFlash", kLaserOrigin);
    auto& flashRenderer = flash.addComponent<engine::MeshRenderer>();
    flashRenderer.mesh = "muzzle_flash";
    // The flash starts hidden; its renderer is handed to the gun below, and the object itself
    // stays active.
    flashRenderer.setEnabled(false);
    gun.muzzleFlash = flashRenderer;
    // The laser starts where the muzzle flash sits, 1.5 m up and 0.4 m ahead. Its resting end is
    // 25 m ahead at 1.2 m, so the beam dips by 0.3 m on the way.
    gun.LaserOrigin = child(runtime, enemy, "LaserOrigin", kLaserOrigin);
    gun.ShotPoint = child(runtime, enemy, "ShotPoint", kLaserEnd);
    return gun;
}

void configureAi(game::AIController& ai, const LayoutEnemy& wanted) {
    ai.enemytype = wanted.kind;
    ai.WalkSpeed = wanted.walkSpeed;
    ai.RunSpeed = wanted.runSpeed;
    // The current speed begins at the walking speed, the same value buildEnemy gives the
    // navigation agent.
    ai.speedAmt = wanted.walkSpeed;
    ai.Attacktime = wanted.attackTime;
    ai.WaitonTarget = wanted.waitOnTarget;
    ai.EnemyFireRate = wanted.fireInterval;
    ai.FireTimeforSniper = wanted.sniperDelay;
    ai.HostageFireTime = wanted.hostageFireTime;
    ai.CoverInTime = wanted.coverIn;
    ai.CoverOutTime = wanted.coverOut;
    ai.AlertAtStart = wanted.alertAtStart;
    ai.CanCrouched = wanted.canCrouch;
}

// Enemies that come at the player from the start show their health at once; the others once
// the player has spotted them through the scope.
void addMarker(engine::Object& enemy, engine::Object& markers, const LayoutEnemy& wanted,
               game::CharacterDamage& damage) {
    // The marker receives only a template for its panel and the object to put it under.
    // EnemyMarker is added beside it and waits until the marker has a health image to fill.
    auto& marker = enemy.addComponent<game::ModifiedHealthBar>();
    marker.healthPanel = enemyMarkerPanel();
    marker.canvas = markers;
    marker.isActiveatStart = wanted.alertAtStart;
    auto& fill = enemy.addComponent<EnemyMarker>();
    fill.marker = marker;
    fill.damage = damage;
}

}  // namespace

// Components that others refer to are added first: the animator before the damage receiver and the
// AI, the damage receiver before the marker. Keep that order when adding parts.
BuiltEnemy buildEnemy(engine::Runtime& runtime, engine::Object& group, const LayoutEnemy& wanted,
                      engine::Vec3 origin, const SoldierSounds& sounds, engine::Object* markers) {
    engine::Object& enemy = runtime.createObject(wanted.name, &group);
    enemy.setLayer(kit::layers::kEnemies);
    enemy.transform().setPosition(origin + wanted.position);
    enemy.transform().setEulerAngles({0, wanted.yaw, 0});
    // Centring the capsule at 0.9 m makes it span 0 to 1.8 m above the soldier's origin.
    enemy.addComponent<engine::CapsuleCollider>(kBodyRadius, kBodyHeight,
                                                engine::Vec3{0, kBodyHeight / 2, 0});
    auto& agent = enemy.addComponent<engine::NavMeshAgent>();
    agent.setSpeed(wanted.walkSpeed);
    auto& animator = enemy.addComponent<engine::Animator>();
    enemy.addComponent<engine::SkinnedMeshRenderer>().mesh = "soldier";
    enemy.addComponent<engine::AudioSource>().spatialBlend = 1;
    // The attack voice has a source of its own at head height, separate from the one on the
    // soldier.
    auto& shout = child(runtime, enemy, "Shout", {0, 1.6f, 0}).addComponent<engine::AudioSource>();
    shout.spatialBlend = 1;

    // The fields are object, AI, gun and damage, in that order; AI and damage are null until they
    // are filled in below.
    BuiltEnemy built{&enemy, nullptr, &addGun(runtime, enemy, wanted, sounds), nullptr};
    built.damage = &enemy.addComponent<game::CharacterDamage>();
    built.damage->hitPoints = wanted.hitPoints;
    built.damage->rank = wanted.rank;
    built.damage->AnimatorComponent = animator;
    built.damage->dieSound = sounds.death;
    built.damage->deadReplacement_Quill = deadBody(wanted.name);

    built.ai = &enemy.addComponent<game::AIController>();
    configureAi(*built.ai, wanted);
    built.ai->AnimatorComponent = animator;
    built.ai->agent = agent;
    built.ai->AttackSoundsClips = shout;
    // An absent clip is left out, so the sound lists never gain a null entry here.
    if (sounds.footstep) built.ai->FiringSounds.push_back(sounds.footstep);
    if (sounds.shout) built.ai->AttackSounds.push_back(sounds.shout);
    // Patrol and attack routes carry the soldier's name, so two soldiers need different names for
    // their routes to be told apart in the scene.
    built.ai->Patrolwaypoint =
        buildRoute(runtime, group, wanted.name + " Patrol", wanted.patrol, origin);
    built.ai->AttackWaypoint =
        buildRoute(runtime, group, wanted.name + " Attack", wanted.attack, origin);
    // A null markers object means the soldier gets neither a marker nor the component that fills
    // it.
    if (markers) addMarker(enemy, *markers, wanted, *built.damage);
    return built;
}

}  // namespace scenes
