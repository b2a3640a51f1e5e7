/*
 * Repeatable, tiling noise built on an integer hash of lattice cells. gradientNoise blends slopes
 * at a cell's four corners, cellDistance measures to one scattered point per cell, and
 * fractalNoise sums gradientNoise over finer and finer lattices. Both basic noises wrap cell
 * numbers by the lattice's periods before hashing, which makes opposite edges match, so the
 * periods must be above zero.
 */
#include "client/texture/Noise.h"

#include <algorithm>
#include <cmath>

namespace client::texture {

namespace {

int wrap(int i, int period) {
    // C++ remainders take the sign of the left side: -1 with period 4 gives -1, which becomes 3.
    const int m = i % period;
    return m < 0 ? m + period : m;
}

std::uint32_t hash(int x, int y, std::uint32_t seed) {
    // Unsigned arithmetic wraps on overflow by definition, and negative coordinates convert
    // predictably, so the hash repeats exactly.
    std::uint32_t h = seed * 0x9E3779B9u ^ static_cast<std::uint32_t>(x) * 0x85EBCA6Bu ^
                      static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// The eight gradient directions, picked by the hash: no trigonometry, so every build agrees.
float gradientDot(std::uint32_t h, float dx, float dy) {
    constexpr float kDiagonal = 0.70710678f;
    switch (h & 7u) {
        case 0:
            return dx;
        case 1:
            return -dx;
        case 2:
            return dy;
        case 3:
            return -dy;
        case 4:
            return (dx + dy) * kDiagonal;
        case 5:
            return (dx - dy) * kDiagonal;
        case 6:
            return (-dx + dy) * kDiagonal;
        default:
            return (-dx - dy) * kDiagonal;
    }
}

// Runs from 0 to 1 and is flat at both ends, so no crease shows where cells meet.
float fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

// Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
float unit(std::uint32_t h) {
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

}  // namespace

float gradientNoise(float x, float y, const Lattice& lattice) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float dx = x - fx, dy = y - fy;
    auto corner = [&](int cx, int cy) {
        const std::uint32_t h =
            hash(wrap(ix + cx, lattice.periodX), wrap(iy + cy, lattice.periodY), lattice.seed);
        return gradientDot(h, dx - static_cast<float>(cx), dy - static_cast<float>(cy));
    };
    const float sx = fade(dx), sy = fade(dy);
    const float low = corner(0, 0) + (corner(1, 0) - corner(0, 0)) * sx;
    const float high = corner(0, 1) + (corner(1, 1) - corner(0, 1)) * sx;
    // Two-dimensional gradient noise peaks near 0.7; scaled to fill -1..1.
    return std::clamp((low + (high - low) * sy) * 1.4f, -1.0f, 1.0f);
}

float cellDistance(float x, float y, const Lattice& lattice) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    // A squared distance; the point in the sample's own cell is less than 2 away squared, so this
    // start is always replaced.
    float nearest = 4;
    for (int cy = -1; cy <= 1; ++cy) {
        for (int cx = -1; cx <= 1; ++cx) {
            const std::uint32_t h =
                hash(wrap(ix + cx, lattice.periodX), wrap(iy + cy, lattice.periodY), lattice.seed);
            // The position uses the unwrapped cell while the hash uses the wrapped one, so
            // distances run on smoothly across the edge.
            const float px = fx + static_cast<float>(cx) + unit(h);
            const float py = fy + static_cast<float>(cy) + unit(hash(static_cast<int>(h), 7, 11));
            nearest = std::min(nearest, (px - x) * (px - x) + (py - y) * (py - y));
        }
    }
    return std::sqrt(nearest);
}

float fractalNoise(float u, float v, Lattice lattice, int octaves, float gain) {
    float sum = 0, weight = 1, total = 0;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += weight * gradientNoise(u * static_cast<float>(lattice.periodX),
                                      v * static_cast<float>(lattice.periodY), lattice);
        total += weight;
        weight *= gain;
        // Doubling the periods doubles the detail and keeps them whole, so each octave still
        // tiles.
        lattice.periodX *= 2;
        lattice.periodY *= 2;
        lattice.seed += 0x68E31DA4u;
    }
    // Dividing by the summed weights keeps the range: three octaves at gain 0.5 weigh 1.75. No
    // octaves give 0.
    return total > 0 ? sum / total : 0;
}

}  // namespace client::texture
