#pragma once

#include <epoxy/gl.h>

#include <array>
#include <memory>

#include "client/GlProgram.h"
#include "client/Mat4.h"
#include "engine/core/Math.h"

namespace client {

struct FrameLight;

// What a view of the world sees of its air: the sky behind everything drawn (its gradient, the
// sun's disc, clouds read as finely as the quality asks) and, where the look has it, snow, leaves
// or pollen drifting around the eye. Both are drawn from the shaders alone: no vertex data, one
// call each.
class SkyPass {
public:
    // One view: the eye's placement and the width of its view at a distance of one metre.
    struct View {
        engine::Vec3 eye, forward, right, up;
        float halfWidth = 1, halfHeight = 1;  // at one metre
        int pixelsHigh = 720;
    };

    // `encodeSrgb`: the frame buffer stores what it is given; the programs encode sRGB.
    explicit SkyPass(bool encodeSrgb);
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    // The sky where nothing was drawn (depth still at the far plane). Returns the calls made.
    int drawSky(const FrameLight& light, const View& view, float time) const;
    // What falls through the look's air, blended over the world. Returns the calls made.
    int drawFall(const FrameLight& light, const View& view, const Mat4& viewProjection,
                 float time) const;

private:
    // By the clouds' samples per pixel: 0 (per corner), 1 and 2.
    std::array<std::unique_ptr<GlProgram>, 3> sky_;
    GlProgram fall_;
    GLuint empty_ = 0;  // a core profile draws only with a vertex array bound
    GLuint cloudNoise_ = 0;
};

}  // namespace client
