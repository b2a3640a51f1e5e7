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

// Tries at a place per tree wanted before the scatter gives up on the rest: the open ground
// may be too small for them.
constexpr int kTriesPerTree = 8;
// Trees keep this far from a box of the layout (cover, rocks) and from each other, metres.
constexpr float kClearance = 4;
// A tree stands where the ground is at least this open: off the flats and paths.
constexpr float kOpenGround = 0.7f;
// The part of a tree that stops shots, sight and walkers: its trunk.
constexpr engine::Vec3 kTrunk{0.4f, 3, 0.4f};

// Trees scattered over a layout's terrain (<Vegetation>): `count` of them, each one of `kinds`
// (mesh names, "pine birch"), placed, turned and sized by `seed`.
struct LayoutVegetation {
    int count = 0;
    int seed = 1;
    std::vector<std::string> kinds;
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
    return vegetation;
}

// The scatter's own numbers, so that it draws nothing from the game's random generator and the
// rest of the layout plays the same however many trees it has.
engine::SplitMix64 scatterOf(int seed) {
    return engine::SplitMix64(static_cast<std::uint64_t>(seed) * 0x9E3779B97F4A7C15ull);
}

bool clearOf(engine::Vec3 spot, const std::vector<engine::Vec3>& taken, const PartBuild& into) {
    for (const engine::Vec3& other : taken) {
        if (std::hypot(spot.x - other.x, spot.z - other.z) < kClearance) return false;
    }
    for (const LayoutBox* box : into.parts.all<LayoutBox>()) {
        if (box->walkable) continue;
        const float reach = kClearance + std::max(box->size.x, box->size.z) / 2;
        if (std::hypot(spot.x - box->center.x, spot.z - box->center.z) < reach) return false;
    }
    return true;
}

void plantTree(PartBuild& into, const std::string& kind, engine::Vec3 spot, float yaw, float size,
               int number) {
    engine::Object& tree = into.runtime.createObject("Tree " + std::to_string(number), &into.group);
    tree.transform().setPosition(into.at(spot));
    tree.transform().setEulerAngles({0, yaw, 0});
    tree.addComponent<engine::BoxCollider>(kTrunk, engine::Vec3{0, kTrunk.y / 2, 0});
    tree.addComponent<engine::NavGeometry>(engine::NavGeometryKind::Obstacle,
                                           engine::Vec3{0, kTrunk.y / 2, 0}, kTrunk);
    engine::Object& crown = into.runtime.createObject("Mesh", &tree);
    crown.transform().setLocalScale(engine::Vec3::one() * size);
    auto& renderer = crown.addComponent<engine::MeshRenderer>();
    renderer.mesh = kind;
    if (const engine::MaterialPtr& look = into.supplies.boxes.tree.material) {
        renderer.setMaterial(look);
    }
}

void buildVegetation(const LayoutVegetation& wanted, PartBuild& into) {
    const auto terrains = into.parts.all<LayoutTerrain>();
    if (terrains.empty() || wanted.count == 0) return;
    const LayoutTerrain& terrain = *terrains.front();
    const engine::Vec3 corner = terrain.corner();
    engine::SplitMix64 scatter = scatterOf(wanted.seed);
    std::vector<engine::Vec3> taken;
    for (int tries = 0;
         tries < wanted.count * kTriesPerTree && static_cast<int>(taken.size()) < wanted.count;
         ++tries) {
        const engine::Vec3 spot{corner.x + scatter.next() * terrain.width, 0,
                                corner.z + scatter.next() * terrain.depth};
        const float pick = scatter.next(), yaw = scatter.next() * 360, grow = scatter.next();
        if (terrain.openAt(spot.x, spot.z) < kOpenGround || !clearOf(spot, taken, into)) continue;
        taken.push_back(spot);
        const auto kind = static_cast<std::size_t>(pick * static_cast<float>(wanted.kinds.size()));
        plantTree(into, wanted.kinds[std::min(kind, wanted.kinds.size() - 1)], spot, yaw,
                  0.75f + 0.6f * grow, static_cast<int>(taken.size()));
    }
}

}  // namespace

const PartKind parts::kVegetation =
    partKind<LayoutVegetation, readVegetation, buildVegetation>("Vegetation");

}  // namespace scenes
