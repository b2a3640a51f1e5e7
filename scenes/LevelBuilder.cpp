/*
 * Turns one parsed layout into scene objects plus the record and briefing that point at them.
 * Boxes, enemies, hostages and barrels go under an inactive group, while start, move and view
 * points stand at the root. Enemies are built before the hostages and kept in a map by name, which
 * is how a hostage finds its guard and the briefing its first enemy. Layout positions are relative
 * to the origin, which is added as each object is placed.
 */
#include "scenes/LevelBuilder.h"

#include <string>
#include <unordered_map>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "kit/PhysicsLayers.h"
#include "mission/RespawnController.h"
#include "opponents/BarrelExplosion.h"
#include "opponents/CharacterDamage.h"
#include "opponents/HostageControll.h"
#include "opponents/NPCAttack.h"
#include "scenes/GamePlayHud.h"

namespace scenes {

namespace {

constexpr engine::Vec3 kBarrelSize{0.6f, 1.0f, 0.6f};

using Enemies = std::unordered_map<std::string, BuiltEnemy>;

// Has no parent, so it stays active while the level's group is off.
engine::Object& point(engine::Runtime& runtime, const std::string& name, engine::Vec3 position,
                      float yaw) {
    engine::Object& object = runtime.createObject(name);
    object.transform().setPosition(position);
    object.transform().setEulerAngles({0, yaw, 0});
    return object;
}

void buildBox(engine::Runtime& runtime, engine::Object& group, const LayoutBox& box,
              engine::Vec3 origin) {
    engine::Object& object = runtime.createObject(box.name, &group);
    object.transform().setPosition(origin + box.center);
    const auto kind =
        box.walkable ? engine::NavGeometryKind::Walkable : engine::NavGeometryKind::Obstacle;
    object.addComponent<engine::NavGeometry>(kind, engine::Vec3{}, box.size);
    object.addComponent<engine::BoxCollider>(box.size);
    // The unit mesh is scaled on a child, so the collider and the walkable area keep the size.
    engine::Object& shape = runtime.createObject("Mesh", &object);
    shape.transform().setLocalScale(box.size);
    shape.addComponent<engine::MeshRenderer>().mesh = box.walkable ? "ground" : "crate";
}

// The guard's gun is turned on its hostage: every shot it fires goes to the hostage.
void buildHostage(engine::Runtime& runtime, engine::Object& group, const LayoutHostage& wanted,
                  engine::Vec3 origin, const Enemies& enemies, const LevelSounds& sounds) {
    engine::Object& hostage = runtime.createObject(wanted.name, &group);
    hostage.setLayer(kit::layers::kCharacters);
    hostage.transform().setPosition(origin + wanted.position);
    hostage.transform().setEulerAngles({0, wanted.yaw, 0});
    // The centre sits at half the height of 1.8, which puts the capsule's foot at the hostage's
    // position.
    hostage.addComponent<engine::CapsuleCollider>(0.4f, 1.8f, engine::Vec3{0, 0.9f, 0});
    auto& agent = hostage.addComponent<engine::NavMeshAgent>();
    auto& animator = hostage.addComponent<engine::Animator>();
    hostage.addComponent<engine::SkinnedMeshRenderer>().mesh = "hostage";
    hostage.addComponent<engine::AudioSource>().spatialBlend = 1;
    auto& damage = hostage.addComponent<game::CharacterDamage>();
    damage.hitPoints = wanted.hitPoints;
    damage.AnimatorComponent = animator;
    auto& control = hostage.addComponent<game::HostageControll>();
    control.AnimatorComponent = animator;
    control.agent = agent;
    control.checkdamage = damage;
    control.HostageKillTime = wanted.killTime;
    control.Help = sounds.help;
    control.Death = sounds.scream;
    // A guard that is not found costs a warning, not the level: the hostage stays, with its kill
    // time and hit points, but EnemyAttack and EnemyAnimatorComponent are left unset.
    const auto guard = enemies.find(wanted.guard);
    if (guard == enemies.end()) {
        runtime.log().warning(wanted.name + ": no enemy named '" + wanted.guard + "' guards it");
        return;
    }
    // The link runs both ways: the gun gets the hostage, and the hostage's control gets the gun
    // and the guard's animator. If two hostages name one guard, the gun keeps the later one.
    guard->second.gun->enemyAttackType = game::EnemyAttackType::Hostages;
    guard->second.gun->Hostages = hostage;
    control.EnemyAttack = guard->second.gun;
    control.EnemyAnimatorComponent = guard->second.object->getComponent<engine::Animator>();
}

void buildBarrel(engine::Runtime& runtime, engine::Object& group, const LayoutBarrel& wanted,
                 engine::Vec3 origin, const LevelSounds& sounds) {
    engine::Object& barrel = runtime.createObject("Barrel", &group);
    barrel.setLayer(kit::layers::kBarrels);
    barrel.transform().setPosition(origin + wanted.position);
    // Raised by half its height, 0.5, so the box stands on the barrel's position instead of being
    // sunk halfway into the ground.
    barrel.addComponent<engine::BoxCollider>(kBarrelSize, engine::Vec3{0, kBarrelSize.y / 2, 0});
    barrel.addComponent<engine::MeshRenderer>().mesh = "barrel";
    auto& blast = barrel.addComponent<engine::AudioSource>();
    blast.setClip(sounds.explosion);
    blast.spatialBlend = 1;
    barrel.addComponent<game::BarrelExplosion>();
}

Enemies buildEnemies(engine::Runtime& runtime, engine::Object& group, const LevelLayout& layout,
                     engine::Vec3 origin, const LevelSounds& sounds) {
    // The group must already carry a RespawnController, which buildLevel adds. Taking the list by
    // reference matters: a copy would collect the wave and then be thrown away.
    auto& wave = group.getComponent<game::RespawnController>()->RespawnObjects;
    engine::Object* markers = findEnemyMarkers(runtime);
    Enemies built;
    for (const LayoutEnemy& wanted : layout.enemies) {
        BuiltEnemy enemy = buildEnemy(runtime, group, wanted, origin, sounds.soldier, markers);
        // Wave enemies are switched off one by one, so turning on the group does not bring them
        // in; the list is how they are reached later.
        if (wanted.wave) {
            enemy.object->setActive(false);
            wave.emplace_back(*enemy.object);
        }
        // emplace keeps the first entry of a name. A second enemy so named is still built and
        // still joins its wave, but hostages and the briefing find the first.
        built.emplace(wanted.name, enemy);
    }
    return built;
}

// RespawnObject is the level's whole group, the same object that carries the RespawnController.
game::LevelManager record(const LevelLayout& layout, engine::Object& group, engine::Object& start,
                          engine::Object& movePoint) {
    game::LevelManager level;
    level.LevelName = layout.name;
    level.levelgun = layout.gun;
    level.StartMovePoint = movePoint;
    level.PlayerStart = start;
    level.EnemyCount = layout.enemyCount;
    level.Health = layout.health;
    level.isRespawn = layout.respawn;
    level.isRunAtStart = layout.runAtStart;
    level.RespawnCount = layout.respawnCount;
    level.RespawnObject = group;
    level.TimerCount = layout.timerCount;
    level.isTimeBase = layout.timeBase;
    return level;
}

game::StartCameraManager briefing(engine::Runtime& runtime, const LevelLayout& layout,
                                  const std::string& n, engine::Vec3 origin,
                                  const Enemies& enemies) {
    const LayoutBriefing& wanted = layout.briefing;
    game::StartCameraManager entry;
    entry.FollowObject = point(runtime, "View " + n, origin + wanted.view, wanted.viewYaw);
    entry.Offset = wanted.offset;
    const auto first = enemies.find(wanted.firstEnemy);
    // An unknown name is no error here: ObjectToEnable keeps its default value.
    if (first != enemies.end()) entry.ObjectToEnable = *first->second.object;
    entry.Title = wanted.title;
    entry.Message = wanted.message;
    entry.Hint = wanted.hint;
    return entry;
}

}  // namespace

// The number serves the object names alone, as in "Level 3", "Start 3", "Move 3" and "View 3"; the
// place comes from the origin.
BuiltLevel buildLevel(engine::Runtime& runtime, const LevelLayout& layout, int number,
                      engine::Vec3 origin, const LevelSounds& sounds) {
    const std::string n = std::to_string(number);
    engine::Object& group = runtime.createObject("Level " + n);
    group.setActive(false);
    // Needed before buildEnemies, which fetches this component to fill its list.
    group.addComponent<game::RespawnController>();
    for (const LayoutBox& box : layout.boxes) buildBox(runtime, group, box, origin);
    const Enemies enemies = buildEnemies(runtime, group, layout, origin, sounds);
    for (const LayoutHostage& hostage : layout.hostages) {
        buildHostage(runtime, group, hostage, origin, enemies, sounds);
    }
    for (const LayoutBarrel& barrel : layout.barrels) {
        buildBarrel(runtime, group, barrel, origin, sounds);
    }
    engine::Object& start = point(runtime, "Start " + n, origin + layout.start, layout.startYaw);
    engine::Object& movePoint = point(runtime, "Move " + n, origin + layout.movePoint, 0);
    return {record(layout, group, start, movePoint), briefing(runtime, layout, n, origin, enemies)};
}

}  // namespace scenes
