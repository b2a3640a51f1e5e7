/*
 * Builds the scene a mission is played in, choosing between the campaign and a hunt by the season
 * stored in the preferences. For the campaign, its documents are read in full before the first
 * object is made, and a refusal found there ends the build. The player rig then comes before the
 * touch input, the GameManager, the HUD, the cameras and the levels, since later steps use objects
 * that earlier ones made. missionRefusal does the same reading without building, so its answer and
 * the scene's own outcome rest on one check.
 */
#include "scenes/GamePlayScene.h"

#include <string>
#include <vector>

#include "controls/InputControl.h"
#include "controls/VisibleBody.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "hud/UIController.h"
#include "kit/CameraControl.h"
#include "kit/FPSPlayer.h"
#include "kit/PlayerMenu.h"
#include "kit/PlayerRig.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponBehavior.h"
#include "mission/GameManager.h"
#include "mission/LevelCounts.h"
#include "mission/MissionRefusal.h"
#include "opponents/HitRules.h"
#include "profile/SelectedMission.h"
#include "profile/SoundController.h"
#include "scenes/GamePlayHud.h"
#include "scenes/HuntingScene.h"
#include "scenes/LevelBuilder.h"
#include "scenes/LevelDocument.h"
#include "scenes/LevelLayout.h"
#include "scenes/LevelSilencer.h"
#include "scenes/PlayerGuns.h"
#include "scenes/SceneSounds.h"
#include "scenes/WeaponModel.h"
#include "scenes/parts/Structure.h"

namespace scenes {

namespace {

// Compared with the stored season to tell the campaign from a hunt, and also the key for the step
// sounds and the ambience, so a change here affects all of these together.
constexpr std::string_view kCampaignSeason = "Dunmere";
constexpr engine::Vec3 kEye{0, 1.8f, 0};
// Layouts stand side by side this far apart, so no shot or blast reaches a neighbour.
constexpr float kLayoutSpacing = 400;
// Where the held gun sits in front of its weapon object, clear of the camera's near plane.

// The campaign's boxes are grey ground and crates in the meshes' own colours; its trees take
// the highlands' look ("dunmere_trees", as a season's texture gives a hunt's trees theirs).
PartSupplies levelSupplies() {
    PartSupplies supplies;
    // Filled by position: six clips in the inner braces, then the two hostage clips and the
    // barrel's explosion. All come from makeAudioClip, so two swapped lines still compile and
    // merely play the wrong sound.
    supplies.sounds = {
        {engine::makeAudioClip("enemy_gunshot", 0.4f, engine::SoundCue::Gunshot),
         engine::makeAudioClip("footstep", 0.3f),
         engine::makeAudioClip("enemy_shout", 1.2f, engine::SoundCue::AlertShout),
         engine::makeAudioClip("enemy_death", 1.5f, engine::SoundCue::DeathCry),
         engine::makeAudioClip(std::string(placeSounds(kCampaignSeason).step), 0.3f,
                               engine::SoundCue::FootstepsNear),
         engine::makeAudioClip("soldier_hurt", 0.6f, engine::SoundCue::HurtCry)},
        engine::makeAudioClip("hostage_help", 1.5f, engine::SoundCue::HostageCall),
        engine::makeAudioClip("hostage_scream", 1.5f, engine::SoundCue::DeathCry),
        engine::makeAudioClip("barrel_explosion", 2.5f, engine::SoundCue::Explosion)};
    auto trees = engine::makeMaterial("Standard", "trees");
    trees->mainTexture = "dunmere_trees";
    supplies.boxes = {{"ground", nullptr}, {"crate", nullptr}, {"crate", trees}};
    return supplies;
}

engine::AudioSource& channel(engine::Runtime& runtime, engine::Object& parent, std::string name) {
    return runtime.createObject(std::move(name), &parent).addComponent<engine::AudioSource>();
}

void buildSound(engine::Runtime& runtime) {
    engine::Object& holder = runtime.createObject("SoundController");
    auto& sound = holder.addComponent<game::SoundController>();
    sound.source = channel(runtime, holder, "Music");
    sound.source->bus = engine::AudioBus::Music;
    sound.FX = channel(runtime, holder, "FX");
    sound.Gameplay = engine::makeAudioClip("mission_music", 120);
    sound.Gameover = engine::makeAudioClip("mission_failed", 4);
    sound.GameWin = engine::makeAudioClip("mission_complete", 4);
    sound.Pause = engine::makeAudioClip("pause", 0.5f);
    sound.Click = engine::makeAudioClip("click", 0.2f);
    addAmbience(holder, kCampaignSeason);
}

// The player with the kit's rig, the touch input, the visible body's mouse-look switch and the
// mark a sniper's laser ends on once it has seen the player.
game::InputControl& buildPlayer(engine::Runtime& runtime, const kit::PlayerRig& rig) {
    auto& input = rig.player->addComponent<game::InputControl>();
    input.cameraconroller = rig.cameraControl;
    engine::Object& body = runtime.createObject("Body", rig.player);
    auto& visible = body.addComponent<game::VisibleBody>();
    visible.SmoothMouseLookComponent = rig.mouseLook;
    // Has to be set before buildBoard runs, which hands this field on to the GameManager.
    input.visiblebody = visible;
    engine::Object& mark = runtime.createObject("HitMark", rig.player);
    mark.setTag("HitMark");
    mark.transform().setLocalPosition({0, -0.3f, 0});
    return input;
}

// The sun and the campaign's sky (data/Looks gives the window its light and air).
void buildLight(engine::Runtime& runtime) {
    engine::Object& sun = runtime.createObject("Directional Light");
    sun.transform().setEulerAngles({50, 160, 0});
    auto& light = sun.addComponent<engine::Light>();
    light.color = engine::Color::fromBytes(255, 244, 220);
    auto& settings = runtime.state<engine::RenderSettings>();
    auto sky = engine::makeMaterial("Skybox/Color", "DunmereSky");
    sky->color = engine::Color::fromBytes(150, 186, 220);
    settings.skybox = sky;
}

// Ties the player's parts to the GameManager. It reads input.visiblebody, so buildPlayer must have
// run, and it leaves levelManager and startmanager for buildLevels to fill.
game::GameManager& buildBoard(engine::Runtime& runtime, const kit::PlayerRig& rig,
                              game::InputControl& input) {
    engine::Object& holder = runtime.createObject("GameManager");
    holder.setTag("GC");
    auto& board = holder.addComponent<game::GameManager>();
    board.inputcontroller = input;
    board.menucontroller = rig.player->getComponent<kit::PlayerMenu>();
    board.playerweapons = rig.weapons;
    board.cameraconroller = rig.cameraControl;
    board.visiblebody = input.visiblebody;
    board.playerComponents = rig.fpsPlayer;
    board.Player = *rig.player;
    // Must sit on the same object as the GameManager: buildLevels fetches it through
    // board.object() and relies on finding it.
    holder.addComponent<LevelSilencer>();
    return board;
}

// The camera starts disabled, so creating it does not by itself change the view. The holder is
// returned rather than the camera because buildBriefing takes an object.
engine::Object& sceneCamera(engine::Runtime& runtime, std::string name) {
    engine::Object& holder = runtime.createObject(std::move(name));
    holder.addComponent<engine::Camera>().setEnabled(false);
    return holder;
}

// Needs the finished HUD, since the main and game-over cameras are stored in its UIController.
void buildCameras(engine::Runtime& runtime, const kit::PlayerRig& rig, const GamePlayHud& hud) {
    game::UIController& ui = *hud.ui;
    ui.MainCamera = rig.camera->getComponent<engine::Camera>();
    ui.GameOverCamera = sceneCamera(runtime, "GameOverCamera").getComponent<engine::Camera>();
    engine::Object& flyStart = runtime.createObject("CamStartPoint");
    // A world position, as the object has no parent: 30 units up and 40 along z from the origin,
    // where the first level stands.
    flyStart.transform().setPosition({0, 30, 40});
    ui.CamStartPoint = flyStart;
    buildBriefing(runtime, hud, sceneCamera(runtime, "BriefingCamera"), *rig.camera);
}

void buildLevels(engine::Runtime& runtime, game::GameManager& board,
                 const std::vector<LevelLayout>& layouts,
                 const std::vector<StructureKind>& structures) {
    PartSupplies supplies = levelSupplies();
    supplies.structures = structures;
    auto& silencer = *board.object().getComponent<LevelSilencer>();
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        // The third layout, for example, has i = 2, so it stands at x = 800 and is built as level
        // number 3: numbers start at 1, list indexes at 0.
        const engine::Vec3 origin{kLayoutSpacing * static_cast<float>(i), 0, 0};
        BuiltLevel level =
            buildLevel(runtime, layouts[i], static_cast<int>(i) + 1, origin, supplies);
        // The three lists run in parallel: entry i of levelManager, startmanager and
        // silencedLevels describes the same level, so each pass must append to all of them, in
        // layout order.
        board.levelManager.push_back(std::move(level.record));
        board.startmanager.push_back(std::move(level.briefing));
        silencer.silencedLevels.push_back(layouts[i].silenced);
    }
}

// What the campaign is built from: its layouts and the kinds of structures they place.
struct Campaign {
    std::vector<LevelLayout> layouts;
    std::vector<StructureKind> structures;
};

// The campaign's layouts and structures, or why the campaign cannot be built from them.
LevelRead<Campaign> readCampaign(engine::Runtime& runtime) {
    // The two documents are read in turn and the first failure is returned, so when both are bad
    // the refusal speaks of the layouts.
    auto layouts = readLevelDocument(
        runtime, game::kCampaignLayoutsResource,
        [](const std::string& text) { return readLevelLayouts(text); },
        "the campaign scene has no level layouts");
    if (!layouts.value) return {{}, std::move(layouts.refusal)};
    // A document can be read without error and still hold no layouts; without this case the
    // campaign would be built with no level at all.
    if (layouts.value->empty()) {
        return {{},
                std::string(game::kCampaignLayoutsResource).append(".xml holds no level layout")};
    }
    auto structures = readLevelDocument(
        runtime, kStructuresResource,
        [](const std::string& text) { return readStructureKinds(text); },
        "the campaign scene has no structures");
    if (!structures.value) return {{}, std::move(structures.refusal)};
    // Success carries an empty refusal, which missionRefusal passes on as the sign that the
    // mission can be built.
    return {Campaign{std::move(*layouts.value), std::move(*structures.value)}, {}};
}

// Nothing of the mission is built when its layouts cannot be read: the scene only leads back.
void buildCampaign(engine::Runtime& runtime) {
    const auto read = readCampaign(runtime);
    if (!read.value) {
        game::MissionRefusal::refuse(runtime, read.refusal);
        return;
    }
    // Refers into read, which lives to the end of the function, so the layouts and structures are
    // not copied here.
    const Campaign& campaign = *read.value;
    game::registerHitRules(runtime);
    const kit::PlayerRig rig = kit::buildPlayerRig(runtime, kEye);
    game::InputControl& input = buildPlayer(runtime, rig);
    fitEquippedGuns(runtime, rig);
    addPlayerSteps(*rig.player, kCampaignSeason);
    buildGunModels(runtime, rig);
    buildLight(runtime);
    buildSound(runtime);
    game::GameManager& board = buildBoard(runtime, rig, input);
    const GamePlayHud hud = buildGamePlayHud(runtime, input);
    buildCameras(runtime, rig, hud);
    buildLevels(runtime, board, campaign.layouts, campaign.structures);
}

}  // namespace

// The series plays no part for the campaign, whose layouts come from a single document. The
// campaign read here is dropped, and the scene reads it again when it is built.
std::string missionRefusal(engine::Runtime& runtime, std::string_view season,
                           std::string_view series) {
    if (season == kCampaignSeason) return readCampaign(runtime).refusal;
    return huntRefusal(runtime, season, series);
}

void buildGamePlayScene(engine::Runtime& runtime) {
    const std::string season = game::SelectedMission::season(runtime.preferences());
    if (season == kCampaignSeason) {
        buildCampaign(runtime);
        return;
    }
    buildHuntingScene(runtime);
}

}  // namespace scenes
