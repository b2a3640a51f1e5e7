/*
 * Builds a small campaign in memory and gives tests direct access to its parts. The constructor
 * writes the selected season, series and level to the preferences, then builds the HUD, the player
 * and the level manager in that order, since the manager is wired to the player's components. Each
 * LayoutSpec becomes an inactive group, a start point, a move point and an entry in the manager's
 * lists. Tests then add enemies to a group by its index and advance the runtime in fixed frames.
 */
#pragma once

// A tiny campaign scene for tests: the level manager on the object tagged "GC" with a few
// layouts, the HUD, and the player with the kit's player, camera, mouse-look and two guns, the
// touch input and the visible body's mouse-look switch.
// Header-only: this folder builds into the engine's tests, which do not link the game.

#include <string>
#include <utility>
#include <vector>

#include "controls/InputControl.h"
#include "controls/VisibleBody.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "hud/UIController.h"
#include "kit/CameraControl.h"
#include "kit/FPSPlayer.h"
#include "kit/MouseLook.h"
#include "kit/PhysicsLayers.h"
#include "kit/PlayerMenu.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponBehavior.h"
#include "mission/GameManager.h"
#include "mission/RespawnController.h"
#include "opponents/AIController.h"
#include "opponents/CharacterDamage.h"
#include "profile/ProfileKeys.h"
#include "support/Shot.h"

namespace game::testing {

// The settings of one layout, copied into a LevelManager by addLayout(). enemyCount is only the
// number handed to the manager: no enemies are created for it, so a test adds them itself with
// addEnemy().
struct LayoutSpec {
    int enemyCount = 2;
    int health = 100;
    LevelGun gun = LevelGun::Sniper;
    bool runAtStart = false;
    bool respawn = false;
    int respawnCount = 0;
};

class CampaignFixture {
public:
    static constexpr float kFrame = 0.02f;

    // `selectedLevel` is written to "DunmerePrimary_Level" before the scene is built.
    explicit CampaignFixture(int selectedLevel = 1,
                             const std::vector<LayoutSpec>& layouts = {{}, {}, {}}) {
        // The preferences are filled before any component exists, so whatever reads the selected
        // level during construction already finds it.
        auto& prefs = runtime.preferences();
        prefs.setString(keys::GPSeason, "Dunmere");
        prefs.setString(keys::GPSeries, "Primary");
        prefs.setInt(keys::seriesLevel("Dunmere", "Primary"), selectedLevel);
        // Lives until the constructor returns and so spans all three build steps.
        engine::Runtime::Construction building(runtime);
        buildHud();
        buildPlayer();
        buildBoard(layouts);
    }

    GameManager& manager() const { return *manager_; }
    InputControl& input() const { return *input_; }
    kit::FPSPlayer& player() const { return *player_; }
    kit::CameraControl& camera() const { return *camera_; }
    kit::MouseLook& mouseLook() const { return *mouseLook_; }
    kit::PlayerWeapons& weapons() const { return *weapons_; }
    UIController& ui() const { return *ui_; }
    // Layouts are indexed from 0 although their names count from 1: group(0) is "Level1". An index
    // past the last layout throws std::out_of_range.
    engine::Object& group(std::size_t layout) const { return *groups_.at(layout); }
    engine::Object& start(std::size_t layout) const { return *starts_.at(layout); }

    // An enemy on the enemy layer in the layout's group, or in its reinforcement wave (inactive
    // until the wave comes).
    CharacterDamage& addEnemy(std::size_t layout, EnemyRank rank = EnemyRank::Soldiers,
                              float hitPoints = 100, bool inWave = false) {
        // The counter runs across all layouts, so enemy names stay unique within the scene
        // whichever group they join.
        engine::Object& enemy =
            runtime.createObject("Enemy" + std::to_string(++enemies_), groups_.at(layout));
        enemy.setLayer(kit::layers::kEnemies);
        // The enemy is made inactive before its components are added. The group's
        // RespawnController can be used without a check because addLayout() puts one on every
        // group, even when the spec does not ask for a respawn.
        if (inWave) {
            enemy.setActive(false);
            groups_.at(layout)->getComponent<RespawnController>()->RespawnObjects.emplace_back(
                enemy);
        }
        enemy.addComponent<AIController>();
        auto& damage = enemy.addComponent<CharacterDamage>();
        damage.hitPoints = hitPoints;
        damage.rank = rank;
        return damage;
    }

    void killWithCountingHit(CharacterDamage& enemy) const {
        // The damage is read from the enemy at the moment of the call, so it equals what the enemy
        // has left: 100 for an untouched default enemy, 40 for one already down to 40.
        support::shoot(enemy, {.damage = enemy.hitPoints});
    }

    void step(float seconds) {
        // The small tolerance absorbs rounding in the summed float time, which could otherwise add
        // a frame. step(0.1f) runs 5 frames, step(0.03f) is rounded up to 2, and step(0) runs
        // none.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) runtime.step(kFrame);
    }

    // Holds the objects that the pointers below refer to; the fixture itself never deletes them.
    engine::Runtime runtime;

private:
    void buildHud() {
        engine::Object& canvas = runtime.createObject("Canvas");
        ui_ = &canvas.addComponent<UIController>();
        ui_->Gameplay = runtime.createObject("Gameplay", &canvas);
    }

    void buildPlayer() {
        engine::Object& player = runtime.createObject("Player");
        player.setTag("Player");
        player.setLayer(kit::layers::kPlayer);
        player_ = &player.addComponent<kit::FPSPlayer>();
        input_ = &player.addComponent<InputControl>();

        // The camera is a root object, not a child of the player; the two are tied together only
        // through the playerObj references.
        engine::Object& view = runtime.createObject("Main Camera");
        view.addComponent<engine::Camera>();
        camera_ = &view.addComponent<kit::CameraControl>();
        camera_->playerObj = player;
        mouseLook_ = &view.addComponent<kit::MouseLook>();
        mouseLook_->playerObj = player;
        input_->cameraconroller = camera_;
        auto& body = runtime.createObject("Body").addComponent<VisibleBody>();
        body.SmoothMouseLookComponent = mouseLook_;
        input_->visiblebody = body;
        // Comes last because it reads player_ and camera_, which must be set by then.
        buildWeapons(view);
    }

    // An assault gun in slot 1 and a sniper rifle in slot 2, not owned until the level arms
    // the player.
    void buildWeapons(engine::Object& view) {
        engine::Object& holder = runtime.createObject("Weapons", &view);
        weapons_ = &holder.addComponent<kit::PlayerWeapons>();
        weapons_->playerObj = player_->object();
        weapons_->cameraObj = view;
        camera_->weaponObj = holder;
        player_->weaponObj = holder;
        // Each gun is a child of the holder, which hangs under the camera. The names and slots are
        // set by hand here, and slot 0 is left without a gun.
        const std::pair<const char*, int> guns[] = {{"Assault", 1}, {"Sniper", 2}};
        for (const auto& [name, slot] : guns) {
            auto& gun = runtime.createObject(name, &holder).addComponent<kit::WeaponBehavior>();
            gun.weaponName = name;
            gun.slot = slot;
        }
    }

    void buildBoard(const std::vector<LayoutSpec>& layouts) {
        engine::Object& board = runtime.createObject("GameManager");
        board.setTag("GC");
        manager_ = &board.addComponent<GameManager>();
        manager_->Player = player_->object();
        manager_->playerComponents = player_;
        manager_->inputcontroller = input_;
        manager_->playerweapons = weapons_;
        manager_->cameraconroller = camera_;
        // Takes the body that buildPlayer() stored on the input, so manager and input share the
        // same one.
        manager_->visiblebody = input_->visiblebody;
        auto& menu = board.addComponent<kit::PlayerMenu>();
        menu.playerWeapons = weapons_;
        manager_->menucontroller = menu;
        for (const LayoutSpec& wanted : layouts) addLayout(wanted);
    }

    void addLayout(const LayoutSpec& wanted) {
        // The number comes from the groups built so far, so groups_ may only grow at the end of
        // this method. The third layout gets "Level3", a start at x = 20 and a move point at (20,
        // 0, -5).
        const std::string n = std::to_string(groups_.size() + 1);
        engine::Object& group = runtime.createObject("Level" + n);
        // The group starts switched off, so enemies added to it stay inactive until something
        // activates the group.
        group.setActive(false);
        group.addComponent<RespawnController>();
        engine::Object& startPoint = runtime.createObject("Start" + n);
        startPoint.transform().setPosition({10.0f * static_cast<float>(groups_.size()), 0, 0});
        startPoint.transform().setEulerAngles({0, 90, 0});
        engine::Object& movePoint = runtime.createObject("Move" + n);
        movePoint.transform().setPosition(startPoint.transform().position() +
                                          engine::Vec3{0, 0, -5});
        LevelManager layout;
        layout.LevelName = "Level " + n;
        layout.levelgun = wanted.gun;
        layout.PlayerStart = startPoint;
        layout.StartMovePoint = movePoint;
        layout.EnemyCount = wanted.enemyCount;
        layout.Health = wanted.health;
        layout.isRespawn = wanted.respawn;
        layout.isRunAtStart = wanted.runAtStart;
        layout.RespawnCount = wanted.respawnCount;
        layout.RespawnObject = group;
        // Pushed as a copy, not moved, because the next line still reads layout.LevelName. Both
        // lists grow together, which keeps one index valid for a layout and its start entry.
        manager_->levelManager.push_back(layout);
        manager_->startmanager.push_back({startPoint, {}, {}, layout.LevelName, "", ""});
        groups_.push_back(&group);
        starts_.push_back(&startPoint);
    }

    GameManager* manager_ = nullptr;
    InputControl* input_ = nullptr;
    kit::FPSPlayer* player_ = nullptr;
    kit::CameraControl* camera_ = nullptr;
    kit::MouseLook* mouseLook_ = nullptr;
    kit::PlayerWeapons* weapons_ = nullptr;
    UIController* ui_ = nullptr;
    std::vector<engine::Object*> groups_;
    std::vector<engine::Object*> starts_;
    int enemies_ = 0;
};

}  // namespace game::testing
