#pragma once

#include <string>

#include "client/render/Looks.h"
#include "engine/core/Math.h"
#include "engine/render/GraphicsQuality.h"

namespace engine {
class Runtime;
}

namespace client {

class GlProgram;

// A point of light for a moment (a muzzle's flash, a blast): where, how far it reaches (0: no
// light) and its colour in linear light, strongest at its centre.
struct PointFlash {
    engine::Vec3 position;
    engine::Vec3 color;
    float radius = 0;
};

// The light and air of one frame, in linear light: the scene's sun as its look draws it, the
// look's sky, ambient light and fog, and the quality's draw distance.
struct FrameLight {
    const Look* look = nullptr;
    const engine::QualityLevel* quality = nullptr;
    engine::Vec3 sunDirection{0.3f, -0.8f, 0.5f};  // unit, the way the light travels
    engine::Vec3 sunColor, skyLight, groundLight, zenith, horizon, cloudColor;
    float fogDensity = 0;
    PointFlash flash;

    // The frame's light: the first enabled directional light of the scene (none: darkness from
    // the sun), the look of the scene's sky, and the stored quality.
    static FrameLight of(engine::Runtime& runtime, const Looks& looks);

    // Sets light.glsl's uniforms on `program`, in use, for a view from `eye`.
    void apply(const GlProgram& program, engine::Vec3 eye) const;
};

// The defines of a program including light.glsl: ENCODE_SRGB where the frame buffer stores what
// it is given (`encodeSrgb`), so that the shaders encode the picture themselves.
std::string lightDefines(bool encodeSrgb);

// An sRGB colour in linear light.
engine::Vec3 linearOf(engine::Color srgb);

}  // namespace client
