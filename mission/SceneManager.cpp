/*
 * Applies one of six looks to a scene by index: terrain textures, skybox, sun colour and strength,
 * and snowfall. A constant table holds what differs between the looks, and its member pointers are
 * resolved against the component when a look is applied. The season chosen at start and the test
 * keys both go through changeSeason, which the method table also offers by name. start fills the
 * name array before it applies a look, because changeSeason copies the name from there.
 */
#include "mission/SceneManager.h"

#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "profile/SelectedMission.h"

namespace game {

namespace {

// A dusk look uses the same textures as its day look, so three sets serve six looks.
enum class TextureSet { Spring, Snow, Autumn };

struct Look {
    const char* name;
    TextureSet textures;
    // A pointer to member lets the constant table name a sky that each component holds for itself.
    // It is read only when the look is applied, so the material can be assigned after the table is
    // built.
    engine::MaterialPtr SceneManager::*sky;
    engine::Color SceneManager::*lightColor;
    float lightIntensity;
    bool startsSnow;
};

const std::array<Look, 6> kLooks = {{
    {"spring", TextureSet::Spring, &SceneManager::spring,
     &SceneManager::DirectionLightColor_SpringDay, 1, false},
    {"spring_dusk", TextureSet::Spring, &SceneManager::spring_dusk,
     &SceneManager::DirectionLightColor_SpringDust, 1, false},
    {"snow", TextureSet::Snow, &SceneManager::snow, &SceneManager::DirectionLightColor_SnowDay,
     0.6f, true},
    {"snow_dusk", TextureSet::Snow, &SceneManager::snow_dusk,
     &SceneManager::DirectionLightColor_SnowDust, 0.6f, false},
    {"autumn", TextureSet::Autumn, &SceneManager::autumn,
     &SceneManager::DirectionLightColor_AutumnDay, 1, false},
    {"autumn_dusk", TextureSet::Autumn, &SceneManager::autumn_dusk,
     &SceneManager::DirectionLightColor_AutumnDust, 5.16f, false},
}};

// These are positions in kLooks; reordering the table means changing them as well.
constexpr int kSpringLook = 0;
constexpr int kSnowLook = 2;
constexpr int kAutumnDuskLook = 5;

}  // namespace

const engine::Methods& SceneManager::methods() const {
    static const engine::Methods table{engine::method("changeSeason", &SceneManager::changeSeason)};
    return table;
}

void SceneManager::start() {
    // Snow is stopped before the look is chosen, since the snow look starts it again further down.
    if (SnowEffect) SnowEffect->stop(true);
    for (std::size_t i = 0; i < kLooks.size(); ++i) season[i] = kLooks[i].name;
    const std::string selected = SelectedMission::season(runtime().preferences());
    if (selected == "Spring") {
        changeSeason(kSpringLook);
    } else if (selected == "Snow") {
        changeSeason(kSnowLook);
    } else if (selected == "Autumn") {
        changeSeason(kAutumnDuskLook);
    }
}

void SceneManager::update() {
    const engine::Input& input = runtime().input();
    const bool previous = input.keyUp(engine::Key::Alpha1);
    const bool next = input.keyUp(engine::Key::Alpha2);
    // Stepping stops at both ends instead of wrapping: from 0 the first key stays at 0, from 5 the
    // second stays at 5, and that look is applied again.
    if (previous && index < 6) index = std::max(index - 1, 0);
    if (next && index < 6) index = std::min(index + 1, 5);
    if (previous || next) changeSeason(index);
}

void SceneManager::changeSeason(int indexer) {
    if (indexer < 0 || indexer >= static_cast<int>(kLooks.size())) return;
    const Look& look = kLooks[static_cast<std::size_t>(indexer)];
    mySeason = season[static_cast<std::size_t>(indexer)];
    switch (look.textures) {
        case TextureSet::Spring:
            applyTextures({&spring_Ground, &spring_Trees, &spring_ground_rocks, &spring_side_rocks,
                           &spring_water_rocks, &spring_flowers});
            break;
        case TextureSet::Snow:
            applyTextures({&snow_Ground, &snow_Trees, &snow_ground_rocks, &snow_side_rocks,
                           &snow_water_rocks, &snow_flowers});
            break;
        case TextureSet::Autumn:
            applyTextures({&autumn_Ground, &autumn_Trees, &autumn_ground_rocks, &autumn_side_rocks,
                           &autumn_water_rocks, &autumn_flowers});
            break;
    }
    runtime().state<engine::RenderSettings>().skybox = this->*look.sky;
    if (directionalLightObj) {
        directionalLightObj->color = this->*look.lightColor;
        directionalLightObj->intensity = look.lightIntensity;
    }
    if (look.startsSnow && SnowEffect) SnowEffect->play(true);
}

// Pairs textures with materials purely by position, so each caller's list must keep the order of
// the materials array below. A material that is not set is skipped.
void SceneManager::applyTextures(const std::array<const std::string*, 6>& textures) {
    const std::array<engine::Material*, 6> materials = {ground.get(),       trees.get(),
                                                        ground_rocks.get(), side_rocks.get(),
                                                        water_rocks.get(),  flowers.get()};
    for (std::size_t i = 0; i < materials.size(); ++i) {
        if (materials[i]) materials[i]->mainTexture = *textures[i];
    }
}

}  // namespace game
