#pragma once

#include <cstdint>

namespace engine {
struct ImpactEffect;
}

namespace client {

class MeshLibrary;

// What a shot meets, as its impact shows it: dust off the ground, sparks off metal, splinters
// off wood, a puff of snow off a snowy ground, blood from a figure.
enum class Surface : std::uint8_t { Ground, Metal, Wood, Snow, Flesh };

// The surface of `impact`: a figure's hit bleeds; otherwise the drawn mesh of the object hit
// (on it, under it or above it) says what it is made of, and the ground is snow in a snowy look.
Surface surfaceOf(const engine::ImpactEffect& impact, const MeshLibrary& meshes, bool snowy);

}  // namespace client
