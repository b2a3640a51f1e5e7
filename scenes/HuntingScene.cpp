/*
 * Turns the saved season, series and level into a playable hunt. The level document is read first,
 * and if it yields no hunt the refusal is passed on and nothing is built. Otherwise the player rig
 * comes first, then the input, health, body and guns that depend on it, then the controller with
 * its loadout and HUD, and last the season's look and the one level that uses its materials. The
 * refusal query goes through the same reading step, so it gives the same answer as the build.
 */
#include "scenes/HuntingScene.h"

#include <algorithm>
#include <array>
#include <string>

#include "controls/InputControl.h"
#include "controls/VisibleBody.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "kit/CameraControl.h"
#include "kit/PlayerMenu.h"
#include "kit/PlayerRig.h"
#include "mission/GamePlayController.h"
#include "mission/MissionRefusal.h"
#include "mission/SceneManager.h"
#include "opponents/HitRules.h"
#include "opponents/PlayerDamage.h"
#include "profile/SelectedMission.h"
#include "scenes/HuntLayout.h"
#include "scenes/HuntLoadout.h"
#include "scenes/HuntingHud.h"
#include "scenes/LevelDocument.h"
#include "scenes/PlayerGuns.h"
#include "scenes/SceneSounds.h"
#include "scenes/WeaponModel.h"
#include "scenes/parts/PartBuild.h"
#include "scenes/parts/Terrain.h"

namespace scenes {

namespace {

using game::kHuntsResource;
constexpr engine::Vec3 kEye{0, 1.8f, 0};
// Weapon slots for HuntLoadout; buildHuntingScene picks one by the series.
constexpr int kSniperSlot = 2;
constexpr int kAssaultSlot = 1;

struct Selection {
    std::string season;
    std::string series;
    int level = 1;
};

Selection selection(engine::Runtime& runtime) {
    // The level is passed on as it was saved; buildLevels brings it into the range of the series.
    auto& prefs = runtime.preferences();
    return {game::SelectedMission::season(prefs), game::SelectedMission::series(prefs),
            game::SelectedMission::level(prefs)};
}

// The boxes share the season's materials, so a change of season changes their look.
PartSupplies huntSupplies(const HuntingData& data, const game::SceneManager& look) {
    PartSupplies supplies;
    // The keys are the names under which parts find their box material. The look's side rocks,
    // water rocks and flowers are not offered to parts here.
    supplies.boxes = {{"terrain", look.ground}, {"rock", look.ground_rocks}, {"tree", look.trees}};
    supplies.animals = data.kinds;
    return supplies;
}

// Only the selected level is built; the other entries stay empty.
void buildLevels(engine::Runtime& runtime, game::GamePlayController& controller,
                 const HuntingData& data, const Selection& wanted, engine::Object& player,
                 const game::SceneManager& look) {
    // At least 1 here, because readHunts refuses a series without levels. The clamp below relies
    // on it, as its lower bound may not exceed its upper one.
    const int length = data.seriesLength(wanted.series, wanted.season);
    controller.Levels.resize(static_cast<std::size_t>(length));
    // A saved level outside the series is moved to the nearest end: with 5 levels, 9 builds level
    // 5 and 0 builds level 1.
    const int number = std::clamp(wanted.level, 1, length);
    const HuntLevel* level = data.findLevel(wanted.series, wanted.season, number);
    // Leaves each entry of Levels empty and the player where the rig put it.
    if (!level) return;
    engine::Object& root = runtime.createObject("Level " + std::to_string(number));
    // Switched off before any part is added, so the parts are created under an inactive root.
    root.setActive(false);
    const PartSupplies supplies = huntSupplies(data, look);
    buildParts(runtime, root, {}, supplies, level->parts);
    // Level numbers start at 1 and the list at 0, so level 3 is stored in Levels[2] and the
    // entries around it stay empty.
    controller.Levels[static_cast<std::size_t>(number - 1)] = root;
    // The level is built at the origin, so its start needs no offset; onGround sets it against the
    // level's own terrain.
    player.transform().setPosition(onGround(level->parts, level->start));
    player.transform().setEulerAngles({0, level->startYaw, 0});
}

engine::Animation& clipPlayer(engine::Object& object) {
    auto& anim = object.addComponent<engine::Animation>();
    // The model, its shadow and the pilot all get this same set, so a clip name that exists on one
    // exists on the others. A clip added for one belongs in this list.
    for (const char* clip : {"idle2", "crouchidle", "walk", "run", "crouchwalk", "straferight",
                             "strafeleft", "crouchstraferight", "crouchstrafeleft", "jump"}) {
        anim.addClip(clip, 1);
    }
    return anim;
}

// The body under the camera, its shadow copy and the pilot of the start run.
void buildBody(engine::Runtime& runtime, const kit::PlayerRig& rig, game::InputControl& input) {
    // A root object, not a child of the player: the body is tied to the rig only through the two
    // components passed below.
    engine::Object& body = runtime.createObject("Body");
    auto& visible = body.addComponent<game::VisibleBody>();
    visible.SmoothMouseLookComponent = rig.mouseLook;
    visible.CameraControlComponent = rig.cameraControl;
    engine::Object& model = runtime.createObject("Model", &body);
    clipPlayer(model);
    auto& skin = model.addComponent<engine::SkinnedMeshRenderer>();
    skin.mesh = "PlayerBody";
    visible.objectWithAnims = model;
    visible.fpSkinnedMesh = skin;
    engine::Object& shadowRoot = runtime.createObject("ShadowRoot", &body);
    // The shadow has its own animation and renderer with the same mesh as the model, so it can be
    // posed and placed apart from it. Here fpShadowMeshPos is set 0.2 back along z, while
    // tpMeshPos has no offset.
    engine::Object& shadow = runtime.createObject("Shadow", &shadowRoot);
    visible.AnimationComponentShadow = clipPlayer(shadow);
    auto& shadowSkin = shadow.addComponent<engine::SkinnedMeshRenderer>();
    shadowSkin.mesh = "PlayerBody";
    visible.shadowSkinnedMesh = shadowSkin;
    visible.tpMeshPos = {0, 0, 0};
    visible.fpShadowMeshPos = {0, 0, -0.2f};
    // The pilot gets the clips but no mesh here.
    engine::Object& pilot = runtime.createObject("Pilot", &body);
    clipPlayer(pilot);
    visible.Pilot = pilot;
    input.visiblebody = visible;
}

// Texture names "spring_ground", "snow_trees", ...: the client maps them to images.
void seasonTextures(const std::array<std::string*, 6>& textures, const std::string& season) {
    // The callers list their six strings in exactly this order. The array type checks the number
    // of entries but not their order, so a swapped pair would compile and give, say, the trees the
    // ground's texture.
    constexpr std::array<const char*, 6> kParts{"_ground",     "_trees",       "_ground_rocks",
                                                "_side_rocks", "_water_rocks", "_flowers"};
    // For "snow" and index 2 this writes "snow_ground_rocks".
    for (std::size_t i = 0; i < textures.size(); ++i) *textures[i] = season + kParts[i];
}

game::SceneManager& buildLook(engine::Runtime& runtime) {
    engine::Object& sun = runtime.createObject("Sun");
    sun.transform().setEulerAngles({50, -30, 0});
    auto& light = sun.addComponent<engine::Light>();
    engine::Object& snowfall = runtime.createObject("Snowfall");
    auto& snow = snowfall.addComponent<engine::ParticleSystem>();
    auto& look = runtime.createObject("SceneManager").addComponent<game::SceneManager>();
    look.directionalLightObj = light;
    look.SnowEffect = snow;
    // Each material starts with its own plain name as its texture, such as "ground"; the season's
    // names are kept apart in the string fields filled below.
    const auto material = [](const char* name) {
        auto made = engine::makeMaterial("Standard", name);
        made->mainTexture = name;
        return made;
    };
    // The ground, trees and ground rocks are also what huntSupplies gives to the level's boxes, so
    // a texture set on one of these materials shows on the boxes too.
    look.ground = material("ground");
    look.trees = material("trees");
    look.ground_rocks = material("ground_rocks");
    look.side_rocks = material("side_rocks");
    look.water_rocks = material("water_rocks");
    look.flowers = material("flowers");
    seasonTextures({&look.spring_Ground, &look.spring_Trees, &look.spring_ground_rocks,
                    &look.spring_side_rocks, &look.spring_water_rocks, &look.spring_flowers},
                   "spring");
    seasonTextures({&look.snow_Ground, &look.snow_Trees, &look.snow_ground_rocks,
                    &look.snow_side_rocks, &look.snow_water_rocks, &look.snow_flowers},
                   "snow");
    seasonTextures({&look.autumn_Ground, &look.autumn_Trees, &look.autumn_ground_rocks,
                    &look.autumn_side_rocks, &look.autumn_water_rocks, &look.autumn_flowers},
                   "autumn");
    // Each season's sky is a plain colour: there are no sky pictures to load.
    const auto sky = [](const char* name, engine::Color color) {
        auto made = engine::makeMaterial("Skybox/Color", name);
        made->color = color;
        return made;
    };
    // Each season has two skies, a plain one and a dusk one, and two light colours further down to
    // go with them.
    look.spring = sky("spring", engine::Color::fromBytes(146, 190, 230));
    look.spring_dusk = sky("spring_dusk", engine::Color::fromBytes(232, 170, 130));
    look.snow = sky("snow", engine::Color::fromBytes(196, 208, 224));
    look.snow_dusk = sky("snow_dusk", engine::Color::fromBytes(130, 136, 172));
    look.autumn = sky("autumn", engine::Color::fromBytes(176, 190, 210));
    look.autumn_dusk = sky("autumn_dusk", engine::Color::fromBytes(212, 136, 96));
    look.DirectionLightColor_SpringDay = engine::Color::fromBytes(255, 244, 214);
    look.DirectionLightColor_SpringDust = engine::Color::fromBytes(255, 190, 140);
    look.DirectionLightColor_SnowDay = engine::Color::fromBytes(214, 228, 255);
    look.DirectionLightColor_SnowDust = engine::Color::fromBytes(170, 170, 210);
    look.DirectionLightColor_AutumnDay = engine::Color::fromBytes(255, 226, 180);
    look.DirectionLightColor_AutumnDust = engine::Color::fromBytes(200, 120, 70);
    return look;
}

game::GamePlayController& buildController(engine::Runtime& runtime) {
    engine::Object& holder = runtime.createObject("GamePlayController");
    holder.addComponent<engine::AudioSource>().bus = engine::AudioBus::Interface;
    auto& controller = holder.addComponent<game::GamePlayController>();
    controller.click = engine::makeAudioClip("click", 0.2f);
    // The music needs a source of its own, since the controller's source is on the interface bus
    // and a source has one bus. As a child it stays with the controller's object.
    engine::Object& music = runtime.createObject("Music", &holder);
    auto& source = music.addComponent<engine::AudioSource>();
    source.bus = engine::AudioBus::Music;
    source.setClip(engine::makeAudioClip("mission_music", 120));
    source.setLoop(true);
    controller.Musics = source;
    return controller;
}

// The hunting levels, or why no hunt of the series can be built from them.
LevelRead<HuntingData> readHunts(engine::Runtime& runtime, std::string_view season,
                                 std::string_view series) {
    auto read = readLevelDocument(
        runtime, kHuntsResource, [](const std::string& text) { return readHuntingData(text); },
        "the hunt has no level");
    // The document can be sound and still hold nothing for this season and series. Turning that
    // into a refusal here guarantees buildLevels a length of at least 1.
    if (read.value && read.value->seriesLength(series, season) == 0) {
        // Joined with append, which takes the string views directly. The text ends like "of the
        // snow Shotgun series".
        return {{},
                std::string(kHuntsResource)
                    .append(".xml has no hunting level of the ")
                    .append(season)
                    .append(" ")
                    .append(series)
                    .append(" series")};
    }
    return read;
}

}  // namespace

std::string huntRefusal(engine::Runtime& runtime, std::string_view season,
                        std::string_view series) {
    // Reads the document anew and builds nothing. The level number is no parameter because it
    // cannot cause a refusal: buildLevels clamps it.
    return readHunts(runtime, season, series).refusal;
}

// Nothing of the hunt is built when its level cannot be read: the scene only leads back.
void buildHuntingScene(engine::Runtime& runtime) {
    const Selection wanted = selection(runtime);
    const auto read = readHunts(runtime, wanted.season, wanted.series);
    if (!read.value) {
        game::MissionRefusal::refuse(runtime, read.refusal);
        return;
    }
    // Refers into `read`, which therefore has to live until the level is built at the end.
    const HuntingData& data = *read.value;
    game::registerHuntingHitRules(runtime);
    // Comes before the input, health, body, guns and loadout, which are all attached to the rig or
    // take components from it.
    const kit::PlayerRig rig = kit::buildPlayerRig(runtime, kEye);
    addPlayerSteps(*rig.player, wanted.season);
    auto& input = rig.player->addComponent<game::InputControl>();
    input.cameraconroller = rig.cameraControl;
    auto& health = rig.player->addComponent<game::PlayerDamage>();
    buildBody(runtime, rig, input);
    fitEquippedGuns(runtime, rig);
    buildGunModels(runtime, rig);
    game::GamePlayController& controller = buildController(runtime);
    addAmbience(controller.object(), wanted.season);
    auto& loadout = controller.object().addComponent<HuntLoadout>();
    loadout.menu = rig.player->getComponent<kit::PlayerMenu>();
    loadout.input = input;
    // Only the "Shotgun" series uses slot 1; any other series gets slot 2, which is also
    // HuntLoadout's default.
    loadout.slot = wanted.series == "Shotgun" ? kAssaultSlot : kSniperSlot;
    // The HUD stores its widgets in the controller, the input and the health, so all three must
    // exist by now.
    buildHuntingHud(runtime, controller, input, health);
    // Has to precede buildLevels, which puts this look's materials on the level's boxes.
    const game::SceneManager& look = buildLook(runtime);
    buildLevels(runtime, controller, data, wanted, *rig.player, look);
}

}  // namespace scenes
