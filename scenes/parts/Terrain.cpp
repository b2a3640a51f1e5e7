/*
 * Makes a layout's ground from a seed and tells other parts how high it lies. readTerrain gathers
 * the numbers, flats and paths, then shape turns them into two sampled fields, the heights above
 * the base and the openness. buildTerrain gives these fields to collider, navigation and renderer.
 * Parts that stand on the ground go through onGround and groundHeight to heightAt, which reads the
 * same height field, so they agree with what was built.
 */
#include "scenes/parts/Terrain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/core/Runtime.h"
#include "engine/nav/NavGeometry.h"
#include "engine/physics/HeightFieldCollider.h"
#include "engine/render/TerrainRenderer.h"
#include "scenes/LayoutAttributes.h"
#include "scenes/parts/PartBuild.h"
#include "scenes/parts/Parts.h"

namespace scenes {

namespace {

// A terrain larger than this many samples a side is refused: it would only cost memory.
constexpr float kMostSamples = 1024;
// Metres of the widest and of the finest hills.
constexpr float kHillSpan = 26;
constexpr float kRippleSpan = 9;
// The border rises over at most this many metres.
constexpr float kEdgeBand = 18;

// A value in [-1, 1] for each lattice point, from integer arithmetic alone so that every build
// makes the same ground.
float lattice(std::uint32_t seed, int x, int z) {
    // Unsigned arithmetic wraps by definition and a negative coordinate converts modulo 2^32, so
    // no step here depends on the platform.
    std::uint32_t h = seed * 0x9E3779B1u ^ static_cast<std::uint32_t>(x) * 0x85EBCA77u ^
                      static_cast<std::uint32_t>(z) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // The upper 24 bits fit a float exactly. Dividing by 2^23 gives 0 to just under 2, so the
    // result runs from -1 to just under 1; an h >> 8 of 2^23 gives 0.
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 23) - 1;
}

// Blends the values of the four lattice points around (x, z). The eased weights u and v flatten
// out at the lattice points, so no crease shows where two squares meet.
float valueNoise(std::uint32_t seed, float x, float z) {
    // floor, not a plain cast, keeps negative coordinates continuous: -0.3 belongs to square -1
    // with fraction 0.7, where a cast would give square 0.
    const float fx = std::floor(x), fz = std::floor(z);
    const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
    const float u = engine::smoothstep(0, 1, x - fx), v = engine::smoothstep(0, 1, z - fz);
    const float a = lattice(seed, ix, iz), b = lattice(seed, ix + 1, iz);
    const float c = lattice(seed, ix, iz + 1), d = lattice(seed, ix + 1, iz + 1);
    // Bilinear blending multiplied out: u = v = 0 leaves a, and u = v = 1 cancels down to d.
    return a + (b - a) * u + (c - a) * v + (a - b - c + d) * u * v;
}

// Hills with smaller ripples on them, in about [-1, 1].
float hillNoise(std::uint32_t seed, float x, float z) {
    const float broad = valueNoise(seed, x / kHillSpan, z / kHillSpan);
    // The next seed gives the ripples a lattice of their own. Dividing by 1.35, the sum of both
    // weights, keeps the range: 0.8 and -0.4 give (0.8 - 0.14) / 1.35, about 0.49.
    const float fine = valueNoise(seed + 1, x / kRippleSpan, z / kRippleSpan);
    return (broad + 0.35f * fine) / 1.35f;
}

// Metres on the ground from (x, z) to the segment from a to b.
float distanceToSegment(float x, float z, engine::Vec3 a, engine::Vec3 b) {
    const float abx = b.x - a.x, abz = b.z - a.z;
    // This is the squared length, which is what the projection divides by. For a (0, 0), b (10, 0)
    // and the point (12, 3), t is 120 / 100, clamped to 1, and the distance is that to b, about
    // 3.6. Two equal points give t = 0 and the distance to a.
    const float length = abx * abx + abz * abz;
    const float t =
        length > 0 ? std::clamp(((x - a.x) * abx + (z - a.z) * abz) / length, 0.0f, 1.0f) : 0.0f;
    return std::hypot(x - (a.x + t * abx), z - (a.z + t * abz));
}

// 0 on a flat area or a path, rising to 1 a margin away from every one. The level ground
// reaches a cell beyond each, so that the surface between the samples is level all over it.
float openness(const LayoutTerrain& terrain, float x, float z) {
    // A cell's diagonal: the corners of the cell around a point lie no farther from it than this,
    // so all samples that shape a level spot are level themselves.
    const float cell = terrain.cell * std::numbers::sqrt2_v<float>;
    float open = 1;
    for (const TerrainFlat& flat : terrain.flats) {
        // How far the point lies outside the rectangle along x, 0 within it: 7 metres from the
        // centre of a flat 10 wide gives 2.
        const float dx = std::max(std::abs(x - flat.center.x) - flat.width / 2, 0.0f);
        const float dz = std::max(std::abs(z - flat.center.z) - flat.depth / 2, 0.0f);
        // The smallest value wins, so overlapping margins never add up and the order of flats and
        // paths does not matter.
        open = std::min(open, engine::smoothstep(cell, cell + flat.margin, std::hypot(dx, dz)));
    }
    for (const TerrainPath& path : terrain.paths) {
        // For a path 6 wide with cells of 2 and a margin of 8, the ground is level up to about 5.8
        // metres from the line and fully open from about 13.8.
        const float level = path.width / 2 + cell;
        for (std::size_t i = 0; i + 1 < path.points.size(); ++i) {
            const float off = distanceToSegment(x, z, path.points[i], path.points[i + 1]);
            open = std::min(open, engine::smoothstep(level, level + path.margin, off));
        }
    }
    return open;
}

// The terrain's heights above its base, sample by sample, and how open the ground is at each.
void shape(LayoutTerrain& terrain) {
    // One sample more than cells. A width that is no multiple of the cell is rounded up: 51 metres
    // at cell 2 gives 27 columns, the last at 52.
    const int columns = static_cast<int>(std::ceil(terrain.width / terrain.cell)) + 1;
    const int rows = static_cast<int>(std::ceil(terrain.depth / terrain.cell)) + 1;
    const engine::Vec3 corner = terrain.corner();
    // At most a quarter of the shorter side, so the rises from opposite borders do not meet: 40
    // metres gives a band of 10.
    const float band = std::min(kEdgeBand, std::min(terrain.width, terrain.depth) / 4);
    const std::size_t samples = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    std::vector<float> heights, open;
    heights.reserve(samples);
    open.reserve(samples);
    const auto seed = static_cast<std::uint32_t>(terrain.seed);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const float lx = static_cast<float>(column) * terrain.cell;
            const float lz = static_cast<float>(row) * terrain.cell;
            const float x = corner.x + lx, z = corner.z + lz;
            const float border = std::min({lx, lz, terrain.width - lx, terrain.depth - lz});
            const float rise = 1 - engine::smoothstep(0, band, border);
            // Pushed before the height, which multiplies by open.back(). Openness scales the
            // border's rise as well as the hills, so a path that reaches the border cuts a level
            // gap through it.
            open.push_back(openness(terrain, x, z));
            heights.push_back((terrain.hills * hillNoise(seed, x, z) + terrain.edge * rise) *
                              open.back());
        }
    }
    terrain.field = std::make_shared<const engine::HeightField>(columns, rows, terrain.cell,
                                                                std::move(heights));
    terrain.open =
        std::make_shared<const engine::HeightField>(columns, rows, terrain.cell, std::move(open));
}

TerrainFlat readFlat(const pugi::xml_node& node) {
    requireAttributes(node, {"center", "width", "depth"});
    TerrainFlat flat;
    readVec3(node, "center", flat.center);
    readFloat(node, "width", flat.width, kNotNegative);
    readFloat(node, "depth", flat.depth, kNotNegative);
    readFloat(node, "margin", flat.margin, {0.5f, 100});
    return flat;
}

TerrainPath readPath(const pugi::xml_node& node) {
    requireAttributes(node, {"points"});
    TerrainPath path;
    read(node, "points", path.points, parsePoints);
    if (path.points.size() < 2)
        throw game::ParseError(where(node, "points") + ": two points or more");
    readFloat(node, "width", path.width, kNotNegative);
    readFloat(node, "margin", path.margin, {0.5f, 100});
    return path;
}

LayoutTerrain readTerrain(const pugi::xml_node& node) {
    requireAttributes(node, {"center", "width", "depth"});
    LayoutTerrain terrain;
    readVec3(node, "center", terrain.center);
    readFloat(node, "cell", terrain.cell, {0.25f, 20});
    // The cell has to be read first, since the allowed extent depends on it: a cell of 2 allows 2
    // to 2048 metres.
    const Bounds extent{terrain.cell, terrain.cell * kMostSamples};
    readFloat(node, "width", terrain.width, extent);
    readFloat(node, "depth", terrain.depth, extent);
    readFloat(node, "hills", terrain.hills, {0, 50});
    readFloat(node, "edge", terrain.edge, {0, 100});
    readInt(node, "seed", terrain.seed);
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = child.name();
        if (name == "Flat") {
            terrain.flats.push_back(readFlat(child));
        } else if (name == "Path") {
            terrain.paths.push_back(readPath(child));
        } else {
            throw game::ParseError("<" + std::string(name) +
                                   "> is not a part of a terrain: <Flat> and <Path> are");
        }
    }
    // Comes after all attributes and children, because the fields are computed once from them.
    // Flats or paths changed later would alter openAt but not the sampled heights.
    shape(terrain);
    return terrain;
}

void buildTerrain(const LayoutTerrain& terrain, PartBuild& into) {
    engine::Object& object = into.runtime.createObject("Terrain", &into.group);
    // The object sits at sample (0, 0), not at the centre. The corner carries center.y, the base
    // from which the field's heights count.
    object.transform().setPosition(into.origin + terrain.corner());
    object.addComponent<engine::HeightFieldCollider>(terrain.field);
    object.addComponent<engine::NavGeometry>(engine::NavGeometryKind::Walkable,
                                             terrain.field->triangles());
    auto& renderer = object.addComponent<engine::TerrainRenderer>(terrain.field, terrain.open);
    if (const engine::MaterialPtr& ground = into.supplies.boxes.ground.material) {
        renderer.setMaterial(ground);
    }
}

}  // namespace

// Borders are inclusive on all sides, so a point on an edge shared by two terrains is covered by
// both, and groundHeight takes the one listed first.
bool LayoutTerrain::covers(float x, float z) const {
    const engine::Vec3 from = corner();
    return x >= from.x && z >= from.z && x <= from.x + width && z <= from.z + depth;
}

// Computed afresh from flats and paths, so it is exact between samples, where the `open` field can
// only interpolate.
float LayoutTerrain::openAt(float x, float z) const {
    return openness(*this, x, z);
}

// Needs a shaped terrain, as `field` is null until shape has run. The field counts from its corner
// and from the base, hence the shift and the added center.y.
float LayoutTerrain::heightAt(float x, float z) const {
    const engine::Vec3 from = corner();
    return center.y + field->heightAt(x - from.x, z - from.z);
}

float groundHeight(const LayoutParts& parts, float x, float z) {
    for (const LayoutTerrain* terrain : parts.all<LayoutTerrain>()) {
        if (terrain->covers(x, z)) return terrain->heightAt(x, z);
    }
    return 0;
}

engine::Vec3 onGround(const LayoutParts& parts, engine::Vec3 local) {
    // Keeps the point's own y as a height over the ground: y 1.5 where the ground is 4 gives 5.5.
    return local + engine::Vec3{0, groundHeight(parts, local.x, local.z), 0};
}

const PartKind parts::kTerrain = partKind<LayoutTerrain, readTerrain, buildTerrain>("Terrain");

}  // namespace scenes
