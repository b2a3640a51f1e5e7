/*
 * Reads an enemy element into a LayoutEnemy and builds the soldier from it. The builder creates
 * the object, then adds body, gun, damage receiver and AI in that order, since later pieces hold
 * references to earlier ones. Routes are built beside him under the group, or borrowed from a
 * structure that must already be in `into.named`. He is entered there himself at the end, which is
 * how a hostage finds its guard. Marker, voice and wave handling depend on what the scene offers.
 */
#include "scenes/parts/Enemy.h"

#include <array>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Footsteps.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "kit/PhysicsLayers.h"
#include "kit/RemoveBody.h"
#include "mission/RespawnController.h"
#include "opponents/AIController.h"
#include "opponents/CharacterDamage.h"
#include "opponents/HurtCry.h"
#include "opponents/ModifiedHealthBar.h"
#include "opponents/NPCAttack.h"
#include "opponents/WaypointGroup.h"
#include "scenes/DeadBodies.h"
#include "scenes/EnemyMarker.h"
#include "scenes/GamePlayHud.h"
#include "scenes/LayoutAttributes.h"
#include "scenes/parts/PartBuild.h"
#include "scenes/parts/Parts.h"
#include "scenes/parts/Structure.h"

namespace scenes {

namespace {

// The strings are what layouts write in `kind`. The 7 has to follow the number of rows: with fewer
// rows the array would end in an entry with an empty name.
constexpr std::array<Named<game::EnemyType>, 7> kKinds{{
    {"Attacking", game::EnemyType::Attacking},
    {"Static", game::EnemyType::Static},
    {"Sniper", game::EnemyType::Sniper},
    {"Hostages", game::EnemyType::Hostages},
    {"Rocket", game::EnemyType::Rocket},
    {"MoveLeftRight", game::EnemyType::MoveLeftRight},
    {"HideLeftRight", game::EnemyType::HideLeftRight},
}};

// Fills the gun in place, over the defaults LayoutGun already holds. Zero is accepted for each
// value, a negative number is not.
void readEnemyGun(const pugi::xml_node& node, LayoutGun& gun) {
    readFloat(node, "damage", gun.damage, kNotNegative);
    readInt(node, "burst", gun.burstShots, kNotNegative);
    readInt(node, "randomShots", gun.randomShots, kNotNegative);
    readFloat(node, "fireRate", gun.fireRate, kNotNegative);
    readFloat(node, "firstSpread", gun.firstSpread, kNotNegative);
    readFloat(node, "aimTime", gun.aimTime, kNotNegative);
}

// None of these speeds and times may be negative, and they are written over the defaults of
// LayoutEnemy.
void readEnemyTimes(const pugi::xml_node& node, LayoutEnemy& enemy) {
    readFloat(node, "walkSpeed", enemy.walkSpeed, kNotNegative);
    readFloat(node, "runSpeed", enemy.runSpeed, kNotNegative);
    readFloat(node, "attackTime", enemy.attackTime, kNotNegative);
    readFloat(node, "waitOnTarget", enemy.waitOnTarget, kNotNegative);
    readFloat(node, "fireInterval", enemy.fireInterval, kNotNegative);
    readFloat(node, "sniperDelay", enemy.sniperDelay, kNotNegative);
    readFloat(node, "hostageFireTime", enemy.hostageFireTime, kNotNegative);
    readFloat(node, "coverIn", enemy.coverIn, kNotNegative);
    readFloat(node, "coverOut", enemy.coverOut, kNotNegative);
}

LayoutEnemy readEnemy(const pugi::xml_node& node) {
    // The name is the one attribute an enemy must have, as messages, routes and hostages refer to
    // him by it.
    requireAttributes(node, {"name"});
    LayoutEnemy enemy;
    readText(node, "name", enemy.name);
    readEnum(node, "kind", enemy.kind, kKinds);
    readEnum(node, "rank", enemy.rank, kRanks);
    readVec3(node, "position", enemy.position);
    readFloat(node, "yaw", enemy.yaw);
    readFloat(node, "hitPoints", enemy.hitPoints, kNotNegative);
    readBool(node, "wave", enemy.wave);
    readBool(node, "alertAtStart", enemy.alertAtStart);
    readBool(node, "canCrouch", enemy.canCrouch);
    read(node, "patrol", enemy.patrol, parsePoints);
    read(node, "attack", enemy.attack, parsePoints);
    readText(node, "cover", enemy.cover);
    readEnemyTimes(node, enemy);
    readEnemyGun(node, enemy.gun);
    return enemy;
}

constexpr float kBodyRadius = 0.4f;
constexpr float kBodyHeight = 1.8f;
// The distance ahead equals the body radius, 0.4, so the muzzle lies level with the front of the
// capsule instead of inside it.
constexpr engine::Vec3 kLaserOrigin{0, 1.5f, 0.4f};
// The unalerted laser points this far ahead of the sniper.
constexpr engine::Vec3 kLaserEnd{0, 1.2f, 25};

// Makes an object under `parent` whose position is relative to it, so it moves and turns along
// with the parent.
engine::Object& child(engine::Runtime& runtime, engine::Object& parent, std::string name,
                      engine::Vec3 localPosition) {
    engine::Object& object = runtime.createObject(std::move(name), &parent);
    object.transform().setLocalPosition(localPosition);
    return object;
}

// Turns a list of points into a route object with one child for each point, in the order given.
// "Guard Patrol" with two points gets the children "Guard Patrol1" and "Guard Patrol2". No points
// gives null and creates nothing.
game::WaypointGroup* buildRoute(PartBuild& into, const std::string& name,
                                const std::vector<engine::Vec3>& points) {
    if (points.empty()) return nullptr;
    // The route hangs under the group, not under the enemy, so its points stay where they are
    // while he walks.
    engine::Object& route = into.runtime.createObject(name, &into.group);
    for (std::size_t i = 0; i < points.size(); ++i) {
        engine::Object& point = into.runtime.createObject(name + std::to_string(i + 1), &route);
        point.transform().setPosition(into.at(points[i]));
    }
    // Added after the points, so they are already children of the route when the component is
    // created.
    return &route.addComponent<game::WaypointGroup>();
}

// The cover points of the structure the enemy falls back to once alerted.
game::WaypointGroup* coverRoute(PartBuild& into, const LayoutEnemy& wanted) {
    const auto found = into.named.find(wanted.cover);
    engine::Object* route = nullptr;
    if (found != into.named.end()) {
        // The route is recognised by its child name, kCoverRoute. The loop runs to the end, so the
        // last child of that name is the one used.
        for (engine::Transform* child : found->second->transform().children()) {
            if (child->object().name() == kCoverRoute) route = &child->object();
        }
    }
    auto* group = route ? route->getComponent<game::WaypointGroup>() : nullptr;
    // Reached when no object has the name, when it has no cover route, or when that route has no
    // WaypointGroup. Null is then returned and the enemy is built without an attack route.
    if (!group) {
        into.runtime.log().warning(wanted.name + ": no structure named '" + wanted.cover +
                                   "' with cover points");
    }
    return group;
}

// Gives the enemy his gun with the layout's values and three child objects: the flash, the laser's
// origin and the shot point. All three are children, so they follow him as he turns.
void addGun(engine::Runtime& runtime, engine::Object& enemy, const LayoutEnemy& wanted,
            const SoldierSounds& sounds) {
    auto& gun = enemy.addComponent<game::NPCAttack>();
    gun.damage = wanted.gun.damage;
    gun.burstShots = wanted.gun.burstShots;
    gun.randomShots = wanted.gun.randomShots;
    gun.fireRate = wanted.gun.fireRate;
    gun.firstSpread = wanted.gun.firstSpread;
    gun.aimTime = wanted.gun.aimTime;
    gun.firesnd = sounds.gunshot;
    engine::Object& flash = child(runtime, enemy, "MuzzleFlash", kLaserOrigin);
    auto& flashRenderer = flash.addComponent<engine::MeshRenderer>();
    flashRenderer.mesh = "muzzle_flash";
    // The flash mesh starts hidden; the gun gets a reference to its renderer.
    flashRenderer.setEnabled(false);
    gun.muzzleFlash = flashRenderer;
    gun.LaserOrigin = child(runtime, enemy, "LaserOrigin", kLaserOrigin);
    gun.ShotPoint = child(runtime, enemy, "ShotPoint", kLaserEnd);
}

void configureAi(game::AIController& ai, const LayoutEnemy& wanted) {
    ai.enemytype = wanted.kind;
    ai.WalkSpeed = wanted.walkSpeed;
    ai.RunSpeed = wanted.runSpeed;
    // The current speed starts at the walking speed, the same value the navigation agent is given
    // in buildEnemy.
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
    auto& marker = enemy.addComponent<game::ModifiedHealthBar>();
    marker.healthPanel = enemyMarkerPanel();
    marker.canvas = markers;
    marker.healthPanelOffset = kBodyHeight;
    marker.isActiveatStart = wanted.alertAtStart;
    // Links the marker to the damage receiver, so both have to exist by now.
    auto& fill = enemy.addComponent<EnemyMarker>();
    fill.marker = marker;
    fill.damage = damage;
}

// His steps and grunts, heard only by a listener, on a source of their own: the enemy's own
// source stays the first, which his AI and gun find.
void addVoice(engine::Object& enemy, game::CharacterDamage& damage, const SoldierSounds& sounds) {
    // Where nobody listens, the enemy has no voice, Footsteps or HurtCry component at all, so
    // other code must not count on finding them.
    if (!enemy.runtime().state<engine::AudioOutput>().listening()) return;
    auto& voice = enemy.addComponent<engine::AudioSource>(engine::AudioSource::kPresentation);
    voice.spatialBlend = 1;
    auto& steps = enemy.addComponent<engine::Footsteps>();
    steps.source = voice;
    steps.step = sounds.step;
    auto& hurt = enemy.addComponent<game::HurtCry>();
    hurt.damage = damage;
    hurt.source = voice;
    hurt.cry = sounds.hurt;
}

void buildEnemy(const LayoutEnemy& wanted, PartBuild& into) {
    engine::Runtime& runtime = into.runtime;
    const SoldierSounds& sounds = into.supplies.sounds.soldier;
    engine::Object& enemy = runtime.createObject(wanted.name, &into.group);
    enemy.setLayer(kit::layers::kEnemies);
    enemy.transform().setPosition(into.at(wanted.position));
    enemy.transform().setEulerAngles({0, wanted.yaw, 0});
    enemy.addComponent<engine::CapsuleCollider>(kBodyRadius, kBodyHeight,
                                                engine::Vec3{0, kBodyHeight / 2, 0});
    auto& agent = enemy.addComponent<engine::NavMeshAgent>();
    agent.setSpeed(wanted.walkSpeed);
    auto& animator = enemy.addComponent<engine::Animator>();
    enemy.addComponent<engine::SkinnedMeshRenderer>().mesh = "soldier";
    enemy.addComponent<engine::AudioSource>().spatialBlend = 1;
    // The shout has a child object and source of its own, so it can take the Cue priority without
    // changing the enemy's main source.
    auto& shout = child(runtime, enemy, "Shout", {0, 1.6f, 0}).addComponent<engine::AudioSource>();
    shout.spatialBlend = 1;
    shout.priority = engine::AudioPriority::Cue;

    // Has to run before the damage receiver is set up, which takes the gun's LaserOrigin as the
    // place the rifle drops from.
    addGun(runtime, enemy, wanted, sounds);
    auto& damage = enemy.addComponent<game::CharacterDamage>();
    damage.hitPoints = wanted.hitPoints;
    damage.rank = wanted.rank;
    damage.AnimatorComponent = animator;
    damage.dieSound = sounds.death;
    damage.deadReplacement_Quill = ragdollBody(wanted.name + " (dead)", "soldier_body");
    // The rifle falls from where he held it, at the height he fired from.
    damage.gunItem = droppedRifle(wanted.name + " (rifle)");
    damage.gunObj = enemy.getComponent<game::NPCAttack>()->LaserOrigin;
    enemy.addComponent<kit::RemoveBody>();

    auto& ai = enemy.addComponent<game::AIController>();
    configureAi(ai, wanted);
    ai.AnimatorComponent = animator;
    ai.agent = agent;
    ai.AttackSoundsClips = shout;
    // A clip that is not there is left out, so the lists never receive an empty entry here.
    if (sounds.footstep) ai.FiringSounds.push_back(sounds.footstep);
    if (sounds.shout) ai.AttackSounds.push_back(sounds.shout);
    ai.Patrolwaypoint = buildRoute(into, wanted.name + " Patrol", wanted.patrol);
    // A cover name wins over the `attack` points. They are ignored even when the structure is not
    // found, and the attack route is then null.
    ai.AttackWaypoint = wanted.cover.empty()
                            ? buildRoute(into, wanted.name + " Attack", wanted.attack)
                            : coverRoute(into, wanted);
    // Without the marker object in the scene the enemy simply gets no health marker.
    if (engine::Object* markers = findEnemyMarkers(runtime)) {
        addMarker(enemy, *markers, wanted, damage);
    }
    // A wave enemy waits, switched off, for the group's reinforcement call.
    auto* respawn = into.group.getComponent<game::RespawnController>();
    // Both conditions are needed: in a group without a RespawnController nothing could be told to
    // switch him on, so a wave enemy there stays active from the start.
    if (wanted.wave && respawn) {
        enemy.setActive(false);
        respawn->RespawnObjects.emplace_back(enemy);
    }
    addVoice(enemy, damage, sounds);
    // Lets parts built later find him by name, even while he is switched off. A hostage built
    // before its guard would not find him, so enemies must come earlier in the part table.
    into.named.emplace(wanted.name, &enemy);
}

}  // namespace

const PartKind parts::kEnemy = partKind<LayoutEnemy, readEnemy, buildEnemy>("Enemy");

}  // namespace scenes
