#include "scenes/parts/Box.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/nav/NavGeometry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/LayoutAttributes.h"
#include "scenes/parts/PartBuild.h"
#include "scenes/parts/Parts.h"
#include "scenes/parts/Terrain.h"

namespace scenes {

namespace {

LayoutBox readBox(const pugi::xml_node& node) {
    requireAttributes(node, {"name", "center", "size"});
    LayoutBox box;
    readText(node, "name", box.name);
    readVec3(node, "center", box.center);
    readVec3(node, "size", box.size, kNotNegative);
    box.walkable = std::string_view(node.name()) == "Ground";
    return box;
}

const BoxDress& dressOf(const LayoutBox& box, const BoxLook& look) {
    if (box.walkable) return look.ground;
    return box.name.starts_with("Tree") ? look.tree : look.cover;
}

// A box stands on the lowest ground under its corners: on a slope it sinks into the uphill side
// rather than float over the downhill one.
engine::Vec3 standing(const LayoutBox& box, const PartBuild& into) {
    float lowest = groundHeight(into.parts, box.center.x, box.center.z);
    for (const float sx : {-0.5f, 0.5f}) {
        for (const float sz : {-0.5f, 0.5f}) {
            lowest = std::min(lowest, groundHeight(into.parts, box.center.x + sx * box.size.x,
                                                   box.center.z + sz * box.size.z));
        }
    }
    return into.origin + box.center + engine::Vec3{0, lowest, 0};
}

void buildBox(const LayoutBox& box, PartBuild& into) {
    engine::Object& object = into.runtime.createObject(box.name, &into.group);
    object.transform().setPosition(standing(box, into));
    const auto kind =
        box.walkable ? engine::NavGeometryKind::Walkable : engine::NavGeometryKind::Obstacle;
    object.addComponent<engine::NavGeometry>(kind, engine::Vec3{}, box.size);
    object.addComponent<engine::BoxCollider>(box.size);
    // The unit mesh is scaled on a child, so the collider and the walkable area keep the size.
    engine::Object& shape = into.runtime.createObject("Mesh", &object);
    shape.transform().setLocalScale(box.size);
    auto& renderer = shape.addComponent<engine::MeshRenderer>();
    const BoxDress& dress = dressOf(box, into.supplies.boxes);
    renderer.mesh = dress.mesh;
    if (dress.material) renderer.setMaterial(dress.material);
}

}  // namespace

const PartKind parts::kGround = partKind<LayoutBox, readBox, buildBox>("Ground");
const PartKind parts::kCover = partKind<LayoutBox, readBox, buildBox>("Cover");

}  // namespace scenes
