#pragma once

// A tiny campaign scene for the enemy, NPC fire and hostage tests: walkable ground with a
// navigation mesh, the kit's player with its camera, guns and input record, the level manager
// on the object tagged "GC" with one layout, and the result screens.
// Header-only: this folder builds into the engine's tests, which do not link the game.

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "hud/UIController.h"
#include "kit/FPSPlayer.h"
#include "kit/PhysicsLayers.h"
#include "kit/PlayerInput.h"
#include "kit/PlayerRig.h"
#include "kit/PlayerWeapons.h"
#include "mission/GameManager.h"
#include "opponents/AIController.h"
#include "opponents/CharacterDamage.h"
#include "opponents/NPCAttack.h"
#include "opponents/WaypointGroup.h"
#include "profile/ProfileKeys.h"

namespace game::testing {

// What an enemy of the scene is made of; its parts are found on its object.
struct EnemyParts {
    AIController* ai;
    NPCAttack* gun;
    CharacterDamage* damage;
    engine::Animator* animator;
    engine::NavMeshAgent* agent;
    engine::AudioSource* voice;
};

class EnemiesScene {
public:
    static constexpr float kFrame = 0.02f;
    // The player's eye; the ground's top is at y = 0.
    static constexpr engine::Vec3 kPlayerEye{0, 1.8f, 0};

    explicit EnemiesScene(LevelManager layout = {}) {
        auto& prefs = runtime.preferences();
        prefs.setString(keys::GPSeason, "Dunmere");
        prefs.setString(keys::GPSeries, "Primary");
        prefs.setInt(keys::seriesLevel("Dunmere", "Primary"), 1);
        engine::Runtime::Construction building(runtime);
        buildGround();
        rig = kit::buildPlayerRig(runtime, kPlayerEye);
        input = &rig.player->addComponent<kit::PlayerInput>();
        buildBoard(std::move(layout));
        buildScreens();
    }

    GameManager& board() const { return *board_; }
    UIController& ui() const { return *ui_; }

    // A route whose points are children of one object, first point first.
    WaypointGroup& addRoute(const std::string& name, const std::vector<engine::Vec3>& points) {
        engine::Runtime::Construction building(runtime);
        engine::Object& route = runtime.createObject(name);
        for (std::size_t i = 0; i < points.size(); ++i) {
            engine::Object& point = runtime.createObject(name + std::to_string(i + 1), &route);
            point.transform().setPosition(points[i]);
        }
        return route.addComponent<WaypointGroup>();
    }

    // An enemy standing at `foot` on the enemy layer, set up before its AI first runs.
    EnemyParts addEnemy(EnemyType type, engine::Vec3 foot, WaypointGroup* patrol = nullptr,
                        WaypointGroup* attack = nullptr) {
        engine::Runtime::Construction building(runtime);
        engine::Object& enemy = runtime.createObject("Enemy" + std::to_string(++enemies_));
        enemy.setLayer(kit::layers::kEnemies);
        enemy.transform().setPosition(foot);
        enemy.addComponent<engine::CapsuleCollider>(0.4f, 1.8f, engine::Vec3{0, 0.9f, 0});
        EnemyParts parts{};
        parts.agent = &enemy.addComponent<engine::NavMeshAgent>();
        parts.animator = &enemy.addComponent<engine::Animator>();
        parts.voice = &enemy.addComponent<engine::AudioSource>();
        parts.gun = &enemy.addComponent<NPCAttack>();
        parts.damage = &enemy.addComponent<CharacterDamage>();
        parts.damage->AnimatorComponent = parts.animator;
        parts.ai = &enemy.addComponent<AIController>();
        parts.ai->enemytype = type;
        parts.ai->AnimatorComponent = parts.animator;
        parts.ai->agent = parts.agent;
        parts.ai->Patrolwaypoint = patrol;
        parts.ai->AttackWaypoint = attack;
        return parts;
    }

    // A character on the character layer (its kills do not count) with its own damage receiver.
    CharacterDamage& addCharacter(const std::string& name, engine::Vec3 foot, float hitPoints) {
        engine::Runtime::Construction building(runtime);
        engine::Object& character = runtime.createObject(name);
        character.setLayer(kit::layers::kCharacters);
        character.transform().setPosition(foot);
        character.addComponent<engine::CapsuleCollider>(0.4f, 1.8f, engine::Vec3{0, 0.9f, 0});
        character.addComponent<engine::AudioSource>();
        auto& damage = character.addComponent<CharacterDamage>();
        damage.hitPoints = hitPoints;
        return damage;
    }

    void buildNavMesh() { runtime.system<engine::NavigationWorld>().rebuild(); }

    // The player's gun is taken up and then fired for one frame.
    void arm() {
        rig.weapons->giveAllWeaponsAndAmmo();
        runtime.step(kFrame);
    }
    void fireOnce() {
        input->fireHold = true;
        runtime.step(kFrame);
        input->fireHold = false;
    }

    void step(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) runtime.step(kFrame);
    }

    engine::Runtime runtime;
    kit::PlayerRig rig{};
    kit::PlayerInput* input = nullptr;

private:
    void buildGround() {
        engine::Object& ground = runtime.createObject("Ground");
        const engine::Vec3 size{80, 0.2f, 80};
        ground.addComponent<engine::NavGeometry>(engine::NavGeometryKind::Walkable,
                                                 engine::Vec3{0, -size.y / 2, 0}, size);
        ground.addComponent<engine::BoxCollider>(size, engine::Vec3{0, -size.y / 2, 0});
    }

    void buildBoard(LevelManager layout) {
        engine::Object& gc = runtime.createObject("GameManager");
        gc.setTag("GC");
        board_ = &gc.addComponent<GameManager>();
        board_->Player = rig.player;
        board_->playerComponents = rig.fpsPlayer;
        board_->playerweapons = rig.weapons;
        board_->levelManager.push_back(std::move(layout));
        board_->startmanager.emplace_back();
    }

    void buildScreens() {
        engine::Object& canvas = runtime.createObject("Canvas");
        ui_ = &canvas.addComponent<UIController>();
        ui_->Gameplay = runtime.createObject("Gameplay", &canvas);
        engine::Object& fail = runtime.createObject("GameFail", &canvas);
        fail.setActive(false);
        ui_->GameFail = fail;
    }

    GameManager* board_ = nullptr;
    UIController* ui_ = nullptr;
    int enemies_ = 0;
};

}  // namespace game::testing
