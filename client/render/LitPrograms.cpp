/*
 * Compiles the lit shader in fifteen variants, five kinds for each of three shadow sample counts,
 * by passing different defines with the same sources. The constructor builds them all and `get`
 * only looks one up.
 */
#include "client/render/LitPrograms.h"

#include <algorithm>
#include <string>

#include "client/render/FrameLight.h"
#include "engine/render/GraphicsQuality.h"

namespace client {

namespace {

// The numbers of shadow samples there are programs for: every quality's.
constexpr std::array<int, 3> kTaps{0, 1, 4};

// Runs at compile time: a quality level whose `shadowTaps` is not in `kTaps` stops the build.
constexpr bool everyQualityHasItsPrograms() {
    for (const engine::QualityLevel& level : engine::GraphicsQualitySetting::kLevels) {
        if (std::find(kTaps.begin(), kTaps.end(), level.shadowTaps) == kTaps.end()) return false;
    }
    return true;
}
static_assert(everyQualityHasItsPrograms());

}  // namespace

// `surfaces` is built from `program`, so `program` must stay declared first in the struct.
LitPrograms::Program::Program(const std::string& defines)
    : program({"light.glsl", "skin.glsl", "lit.vert"},
              {"light.glsl", "shadow.glsl", "surface.glsl", "lit.frag"}, defines),
      surfaces(program) {}

LitPrograms::LitPrograms(bool encodeSrgb) {
    // The index in `kTaps` is the first index of `programs_`, whose size must grow with that
    // table.
    for (std::size_t t = 0; t < kTaps.size(); ++t) {
        const std::string light =
            lightDefines(encodeSrgb) + "#define SHADOW_TAPS " + std::to_string(kTaps[t]) + "\n";
        programs_[t][kRough] = std::make_unique<Program>(light);
        programs_[t][kShiny] = std::make_unique<Program>(light + "#define SHINE\n");
        programs_[t][kGround] = std::make_unique<Program>(light + "#define GROUND\n");
        programs_[t][kRoughSkinned] = std::make_unique<Program>(light + "#define SKINNED\n");
        programs_[t][kShinySkinned] =
            std::make_unique<Program>(light + "#define SHINE\n#define SKINNED\n");
    }
}

const LitPrograms::Program& LitPrograms::get(Kind kind, int shadowTaps) const {
    const auto* found = std::find(kTaps.begin(), kTaps.end(), shadowTaps);
    // A count of 4 gives index 2; one outside the table, such as 2, gives index 0, the programs
    // without shadow samples.
    const auto taps = found == kTaps.end() ? 0 : static_cast<std::size_t>(found - kTaps.begin());
    return *programs_[taps][kind];
}

}  // namespace client
