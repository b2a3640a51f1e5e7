#pragma once

#include <array>
#include <memory>

#include "client/GlProgram.h"
#include "client/SurfaceUniforms.h"

namespace client {

// The lit shader's programs (lit.vert, lit.frag): a model's rough surfaces, its smooth ones with
// their highlight, and sloped ground blending its textures (and the first two for skinned
// figures), each for every number of shadow
// samples a quality takes. What a surface draws is a constant of its program, never a uniform's
// branch: a software renderer runs both sides of a branch for every pixel. All are made at
// once, with the window: compiling one costs a software renderer tens of milliseconds, which
// no frame in play may pay.
class LitPrograms {
public:
    // The skinned kinds place a corner by its figure's joints (skin.glsl).
    enum Kind { kRough = 0, kShiny = 1, kGround = 2, kRoughSkinned = 3, kShinySkinned = 4 };
    struct Program {
        explicit Program(const std::string& defines);
        GlProgram program;
        SurfaceUniforms surfaces;
    };

    // `encodeSrgb`: the frame buffer stores what it is given; the programs encode sRGB.
    explicit LitPrograms(bool encodeSrgb);

    // The program of `kind` for `shadowTaps` samples of the shadow map (0, 1 or 4).
    const Program& get(Kind kind, int shadowTaps) const;

private:
    // By the number of samples, then by kind.
    std::array<std::array<std::unique_ptr<Program>, 5>, 3> programs_;
};

}  // namespace client
