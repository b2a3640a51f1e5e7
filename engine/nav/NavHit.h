#pragma once

#include <limits>

#include "engine/core/Math.h"

namespace engine {

// The answer of a nearest-walkable-point query. A miss has every coordinate at +infinity, so
// callers that only look at the position can test position.x.
struct NavHit {
    static constexpr float kMissed = std::numeric_limits<float>::infinity();

    Vec3 position{kMissed, kMissed, kMissed};
    bool hit = false;
};

}  // namespace engine
