#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "client/plants/PlantSets.h"
#include "engine/core/HeightField.h"
#include "engine/core/Math.h"

namespace client {

// A plant placed on a ground, in the height field's space.
struct PlantSpot {
    std::size_t kind = 0;  // of the set
    engine::Vec3 position;
    float yaw = 0;  // degrees
    float size = 1;
    // In [0, 1): the plant is drawn while the graphics quality's share of plants is above it, so a
    // lower quality draws some of the same plants, not others.
    float rank = 0;
};

// How open the ground is above (x, z) of the field's space, 0 to 1 (TerrainRenderer::openAt).
using OpenGround = std::function<float(float x, float z)>;
// Whether a plant at `at` (the field's space, on the ground) would stand within `clearance`
// metres of something solid.
using Blocked = std::function<bool(engine::Vec3 at, float clearance)>;

// The plants of `set` over `field`: each kind on a jittered grid as thick as its density, kept
// where the ground is open (never on a level way or a flat a layout keeps clear), gentle enough,
// within its height band and not blocked. The same field always grows the same plants: the
// numbers come from its heights.
std::vector<PlantSpot> scatterPlants(const engine::HeightField& field, const OpenGround& open,
                                     const PlantSet& set, const Blocked& blocked);

// Below this openness nothing grows: a level way's width and a cell beyond it stay bare.
inline constexpr float kBareBelow = 0.3f;

}  // namespace client
