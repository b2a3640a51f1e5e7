#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"

namespace engine {
class Light;
class ParticleSystem;
}  // namespace engine

namespace game {

// Gives a hunting scene the look of the selected season: terrain textures, sky, sun colour and
// strength, snowfall. The number keys 1 and 2 step through the six looks while testing.
class SceneManager : public engine::Component {
public:
    std::array<std::string, 6> season;  // the looks, filled on the first frame
    int index = 0;                      // look chosen with the keys
    std::string mySeason;               // look applied last

    engine::MaterialPtr ground, trees, ground_rocks, side_rocks, water_rocks, flowers;
    std::string spring_Ground, spring_Trees, spring_ground_rocks, spring_side_rocks,
        spring_water_rocks, spring_flowers;
    std::string snow_Ground, snow_Trees, snow_ground_rocks, snow_side_rocks, snow_water_rocks,
        snow_flowers;
    std::string autumn_Ground, autumn_Trees, autumn_ground_rocks, autumn_side_rocks,
        autumn_water_rocks, autumn_flowers;

    engine::MaterialPtr spring, spring_dusk, snow, snow_dusk, autumn, autumn_dusk;
    engine::Ref<engine::Light> directionalLightObj;
    engine::Color DirectionLightColor_SpringDay, DirectionLightColor_SpringDust,
        DirectionLightColor_SnowDay, DirectionLightColor_SnowDust, DirectionLightColor_AutumnDay,
        DirectionLightColor_AutumnDust;
    engine::Ref<engine::ParticleSystem> SnowEffect;

    void start() override;
    void update() override;
    // Applies look `indexer` (0-5) of `season`; other values are ignored.
    void changeSeason(int indexer);
    const engine::Methods& methods() const override;

private:
    void applyTextures(const std::array<const std::string*, 6>& textures);
};

}  // namespace game
