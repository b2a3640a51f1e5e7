#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SplitMix64.h"
#include "engine/nav/NavGeometry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/LayoutAttributes.h"
#include "scenes/parts/Box.h"
#include "scenes/parts/PartBuild.h"
#include "scenes/parts/Parts.h"
#include "scenes/parts/Terrain.h"

namespace scenes {

namespace {

// Tries at a place per thing wanted before the scatter gives up on the rest: the open ground
// may be too small for them.
constexpr int kTriesPerThing = 8;
// A thing stands where the ground is at least this open: off the flats and paths.
constexpr float kOpenGround = 0.7f;
// A log lies where its ends are at most this far apart in height, metres: it rests on the
// ground, not over a hollow.
constexpr float kLevelLog = 0.3f;

// Where a scattered thing takes its material from: the scene's trees' or its rocks'.
enum class Look { Trees, Rocks };

// What the scatter places: trees of the layout's kinds, rocks and logs. Each is a block that
// stops shots, sight and walkers (a tree's trunk, a rock, a log along x) under its mesh, which
// grows with the thing's size.
struct Scattered {
    const char* name;  // of the objects, numbered: "Tree 3"
    const char* mesh;  // nullptr: one of the layout's kinds
    Look look;
    engine::Vec3 block;       // metres at size 1, its foot on the ground
    bool blockGrows;          // with the size; a tree's trunk stays as it is under any crown
    bool level;               // lies along x, so both its ends must rest on the ground
    float clearance;          // metres from a box of the layout and from other things
    float smallest, largest;  // the range of its sizes
};

constexpr Scattered kTree{"Tree", nullptr, Look::Trees, {0.4f, 3, 0.4f}, false, false,
                          4,      0.75f,   1.35f};
constexpr Scattered kRock{"Rock", "boulder", Look::Rocks, {1.5f, 0.9f, 1.3f}, true, false,
                          3,      0.7f,      1.3f};
constexpr Scattered kLog{"Log", "log", Look::Trees, {3.2f, 0.5f, 0.5f}, true, true,
                         3,     0.85f, 1.15f};

// Trees, rocks and logs scattered over a layout's terrain (<Vegetation>): `count` trees, each one
// of `kinds` (mesh names, "pine birch"), then `rocks` rocks and `logs` logs, placed, turned and
// sized by `seed`.
struct LayoutVegetation {
    int count = 0;
    int seed = 1;
    std::vector<std::string> kinds;
    int rocks = 0;
    int logs = 0;
};

std::vector<std::string> parseKinds(std::string_view text) {
    std::vector<std::string> kinds;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        if (end > at) kinds.emplace_back(text.substr(at, end - at));
        at = end + 1;
    }
    if (kinds.empty()) throw game::ParseError("no kind of tree");
    return kinds;
}

LayoutVegetation readVegetation(const pugi::xml_node& node) {
    requireAttributes(node, {"count", "kinds"});
    LayoutVegetation vegetation;
    readInt(node, "count", vegetation.count, {0, 2000});
    readInt(node, "seed", vegetation.seed);
    read(node, "kinds", vegetation.kinds, parseKinds);
    readInt(node, "rocks", vegetation.rocks, {0, 500});
    readInt(node, "logs", vegetation.logs, {0, 500});
    return vegetation;
}

// The scatter's own numbers, so that it draws nothing from the game's random generator and the
// rest of the layout plays the same however many things it has.
engine::SplitMix64 scatterOf(int seed) {
    return engine::SplitMix64(static_cast<std::uint64_t>(seed) * 0x9E3779B97F4A7C15ull);
}

struct Taken {
    engine::Vec3 spot;
    float clearance;
};

bool clearOf(engine::Vec3 spot, float clearance, const std::vector<Taken>& taken,
             const PartBuild& into) {
    for (const Taken& other : taken) {
        const float apart = std::max(clearance, other.clearance);
        if (std::hypot(spot.x - other.spot.x, spot.z - other.spot.z) < apart) return false;
    }
    for (const LayoutBox* box : into.parts.all<LayoutBox>()) {
        if (box->walkable) continue;
        const float reach = clearance + std::max(box->size.x, box->size.z) / 2;
        if (std::hypot(spot.x - box->center.x, spot.z - box->center.z) < reach) return false;
    }
    return true;
}

void place(PartBuild& into, const Scattered& what, const std::string& mesh, engine::Vec3 spot,
           float yaw, float size, int number) {
    engine::Object& thing = into.runtime.createObject(
        std::string(what.name) + " " + std::to_string(number), &into.group);
    thing.transform().setPosition(into.at(spot));
    thing.transform().setEulerAngles({0, yaw, 0});
    const engine::Vec3 block = what.blockGrows ? what.block * size : what.block;
    const engine::Vec3 middle{0, block.y / 2, 0};
    thing.addComponent<engine::BoxCollider>(block, middle);
    thing.addComponent<engine::NavGeometry>(engine::NavGeometryKind::Obstacle, middle, block);
    engine::Object& shape = into.runtime.createObject("Mesh", &thing);
    shape.transform().setLocalScale(engine::Vec3::one() * size);
    auto& renderer = shape.addComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    const BoxDress& dress =
        what.look == Look::Trees ? into.supplies.boxes.tree : into.supplies.boxes.cover;
    if (dress.material) renderer.setMaterial(dress.material);
}

// Whether a thing `length` metres long along its x, turned by `yaw` degrees at `spot`, rests on
// the ground at both ends.
bool restsLevel(const LayoutTerrain& terrain, engine::Vec3 spot, float yaw, float length) {
    const float half = length / 2;
    const float radians = yaw * engine::kDegToRad;
    const float dx = std::cos(radians) * half, dz = -std::sin(radians) * half;
    return std::abs(terrain.heightAt(spot.x + dx, spot.z + dz) -
                    terrain.heightAt(spot.x - dx, spot.z - dz)) <= kLevelLog;
}

// Places `count` things of `what` where the rules allow, drawing on from `numbers`.
void scatter(const LayoutVegetation& wanted, const Scattered& what, int count,
             const LayoutTerrain& terrain, engine::SplitMix64& numbers, std::vector<Taken>& taken,
             PartBuild& into) {
    const engine::Vec3 corner = terrain.corner();
    int placed = 0;
    for (int tries = 0; tries < count * kTriesPerThing && placed < count; ++tries) {
        const engine::Vec3 spot{corner.x + numbers.next() * terrain.width, 0,
                                corner.z + numbers.next() * terrain.depth};
        const float pick = numbers.next(), yaw = numbers.next() * 360, grow = numbers.next();
        const float size = what.smallest + (what.largest - what.smallest) * grow;
        if (terrain.openAt(spot.x, spot.z) < kOpenGround ||
            !clearOf(spot, what.clearance, taken, into)) {
            continue;
        }
        if (what.level && !restsLevel(terrain, spot, yaw, what.block.x * size)) continue;
        taken.push_back({spot, what.clearance});
        ++placed;
        const auto kind =
            std::min(static_cast<std::size_t>(pick * static_cast<float>(wanted.kinds.size())),
                     wanted.kinds.size() - 1);
        place(into, what, what.mesh ? what.mesh : wanted.kinds[kind], spot, yaw, size, placed);
    }
}

void buildVegetation(const LayoutVegetation& wanted, PartBuild& into) {
    const auto terrains = into.parts.all<LayoutTerrain>();
    if (terrains.empty()) return;
    const LayoutTerrain& terrain = *terrains.front();
    engine::SplitMix64 numbers = scatterOf(wanted.seed);
    std::vector<Taken> taken;
    scatter(wanted, kTree, wanted.count, terrain, numbers, taken, into);
    scatter(wanted, kRock, wanted.rocks, terrain, numbers, taken, into);
    scatter(wanted, kLog, wanted.logs, terrain, numbers, taken, into);
}

}  // namespace

const PartKind parts::kVegetation =
    partKind<LayoutVegetation, readVegetation, buildVegetation>("Vegetation");

}  // namespace scenes
