#pragma once

#include <cstdint>

namespace client::texture {

// Noise on a lattice that repeats every `periodX` by `periodY` cells, so that a texture sampling
// it over one period tiles without a seam. Integer hashing only picks the lattice's values: the
// same seed gives the same field on every run.
struct Lattice {
    int periodX = 1;
    int periodY = 1;
    std::uint32_t seed = 0;
};

// Gradient noise at (x, y) in lattice cells, about -1..1.
float gradientNoise(float x, float y, const Lattice& lattice);

// Distance from (x, y) to the nearest of one jittered point per cell, in cells: 0 on a point,
// rarely above 1.
float cellDistance(float x, float y, const Lattice& lattice);

// Octaves of gradient noise over the unit square (u, v in 0..1), the first `lattice` cells a
// period, each next one twice as fine and `gain` times as strong; about -1..1.
float fractalNoise(float u, float v, Lattice lattice, int octaves, float gain);

}  // namespace client::texture
