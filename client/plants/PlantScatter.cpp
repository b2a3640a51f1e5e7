/*
 * Scatters plants over a height field, with the random numbers seeded from the ground itself, so
 * the same ground and plant set give the same candidates. Each kind walks its own grid with one
 * candidate per cell, which must lie on the field, win a draw against its fertility and not be
 * blocked. The spots come out by kind, then row, then column.
 */
#include "client/plants/PlantScatter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Fnv1a.h"
#include "engine/core/SplitMix64.h"

namespace client {

namespace {

std::uint64_t seedOf(const engine::HeightField& field) {
    const std::vector<float>& heights = field.heights();
    std::uint64_t hash =
        engine::fnv1a(engine::kFnv1aStart, heights.data(), heights.size() * sizeof(float));
    // Keeps equal heights laid out as 2 by 8 and as 4 by 4 apart.
    const int size[] = {field.columns(), field.rows()};
    return engine::fnv1a(hash, size, sizeof(size));
}

// The slope of the ground at the sample nearest (x, z): 0 level, 1 a wall.
float slopeAt(const engine::HeightField& field, float x, float z) {
    const int column =
        std::clamp(static_cast<int>(std::lround(x / field.cell())), 0, field.columns() - 1);
    const int row =
        std::clamp(static_cast<int>(std::lround(z / field.cell())), 0, field.rows() - 1);
    return 1 - field.normalAt(column, row).y;
}

// How likely a plant of `kind` grows at (x, z) at height `y`, 0 to 1.
float fertility(const engine::HeightField& field, const OpenGround& open, const PlantKind& kind,
                float x, float y, float z) {
    const float range = field.maxHeight() - field.minHeight();
    // Level ground counts as height 0, which also avoids dividing by zero.
    const float height = range > 0 ? (y - field.minHeight()) / range : 0;
    if (height < kind.lowest || height > kind.highest) return 0;
    // Falls from 1 on level ground to 0 at `steepest`: slope 0.1 against 0.4 leaves 0.75.
    const float gentle = 1 - std::min(1.0f, slopeAt(field, x, z) / kind.steepest);
    return engine::smoothstep(kBareBelow, 0.8f, open(x, z)) * gentle;
}

}  // namespace

std::vector<PlantSpot> scatterPlants(const engine::HeightField& field, const OpenGround& open,
                                     const PlantSet& set, const Blocked& blocked) {
    std::vector<PlantSpot> spots;
    const std::uint64_t seed = seedOf(field);
    for (std::size_t k = 0; k < set.kinds.size(); ++k) {
        const PlantKind& kind = set.kinds[k];
        if (kind.density <= 0) continue;
        // A stream per kind, so changing one kind's density leaves the others' numbers alone,
        // while reordering kinds does not. With k alone, the first kind would get the bare seed.
        engine::SplitMix64 numbers(seed ^ (0xD1B54A32D192ED03ull * (k + 1)));
        // A cell's area is 1 / density: density 4 gives cells 0.5 wide.
        const float spacing = 1 / std::sqrt(kind.density);
        const int columns = static_cast<int>(std::ceil(field.width() / spacing));
        const int rows = static_cast<int>(std::ceil(field.depth() / spacing));
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                // Every cell draws its numbers whatever becomes of it, so that one plant left
                // out moves no other.
                const float x = (static_cast<float>(column) + numbers.next()) * spacing;
                const float z = (static_cast<float>(row) + numbers.next()) * spacing;
                const float chance = numbers.next(), yaw = numbers.next() * 360;
                const float grow = numbers.next(), rank = numbers.next();
                // Rounding the cell counts up lets the last cells reach past the edge.
                if (x > field.width() || z > field.depth()) continue;
                const engine::Vec3 at{x, field.heightAt(x, z), z};
                // With >=, a fertility of 0 refuses even a draw of 0.
                if (chance >= fertility(field, open, kind, x, at.y, z)) continue;
                if (blocked(at, kind.clearance)) continue;
                spots.push_back(
                    {k, at, yaw, kind.smallest + (kind.largest - kind.smallest) * grow, rank});
            }
        }
    }
    return spots;
}

}  // namespace client
