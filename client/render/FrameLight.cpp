#include "client/render/FrameLight.h"

#include <algorithm>
#include <cmath>

#include "client/GlProgram.h"
#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace client {

namespace {

// Fog this thick at the draw distance leaves 2 % of what lies there: the far plane's cut
// is lost in the sky.
constexpr float kFogAtDrawDistance = 2;

void uniform(const GlProgram& program, const char* name, engine::Vec3 v) {
    glUniform3f(program.uniform(name), v.x, v.y, v.z);
}

// `direction` turned to shine from `elevation` degrees above the horizon, at its own azimuth.
engine::Vec3 atElevation(engine::Vec3 direction, float elevation) {
    engine::Vec3 level{direction.x, 0, direction.z};
    level = level.length() > 1e-4f ? level.normalized() : engine::Vec3{0, 0, 1};
    const float e = elevation * engine::kDegToRad;
    return level * std::cos(e) + engine::Vec3{0, -std::sin(e), 0};
}

}  // namespace

engine::Vec3 linearOf(engine::Color srgb) {
    return {std::pow(srgb.r, 2.2f), std::pow(srgb.g, 2.2f), std::pow(srgb.b, 2.2f)};
}

FrameLight FrameLight::of(engine::Runtime& runtime, const Looks& looks) {
    FrameLight light;
    const auto& settings = runtime.state<engine::RenderSettings>();
    light.look = &looks.forSky(settings.skybox ? std::string_view(settings.skybox->name) : "");
    light.quality = &engine::GraphicsQualitySetting::level(
        engine::GraphicsQualitySetting::stored(runtime.preferences()));
    const Look& look = *light.look;
    for (const engine::Light* sun : runtime.findObjectsOfType<engine::Light>()) {
        if (sun->enabled() && sun->type == engine::LightType::Directional) {
            light.sunDirection = sun->transform().forward().normalized();
            // The light's strength above 1 (the autumn dusk is 5.16) would only wash the
            // picture out; the look says how strong the sun is drawn.
            const float strength = std::clamp(sun->intensity, 0.0f, 1.0f) * look.sunStrength;
            light.sunColor = linearOf(sun->color) * strength;
            break;
        }
    }
    if (look.sunElevation) light.sunDirection = atElevation(light.sunDirection, *look.sunElevation);
    light.skyLight = linearOf(look.skyLight);
    light.groundLight = linearOf(look.groundLight);
    light.zenith = linearOf(look.zenith);
    light.horizon = linearOf(look.horizon);
    light.cloudColor = linearOf(look.cloudColor);
    light.fogDensity = std::max(look.fogDensity, kFogAtDrawDistance / light.quality->drawDistance);
    return light;
}

void FrameLight::apply(const GlProgram& program, engine::Vec3 eye) const {
    uniform(program, "uEye", eye);
    uniform(program, "uSunDirection", sunDirection);
    uniform(program, "uSunColor", sunColor);
    uniform(program, "uSkyLight", skyLight);
    uniform(program, "uGroundLight", groundLight);
    uniform(program, "uZenith", zenith);
    uniform(program, "uHorizon", horizon);
    glUniform1f(program.uniform("uFogDensity"), fogDensity);
    glUniform4f(program.uniform("uFlash"), flash.position.x, flash.position.y, flash.position.z,
                flash.radius);
    uniform(program, "uFlashColor", flash.color);
}

std::string lightDefines(bool encodeSrgb) {
    return encodeSrgb ? "#define ENCODE_SRGB\n" : "";
}

}  // namespace client
