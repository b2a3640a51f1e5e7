/*
 * Reads the kinds of structures from their own XML document and builds the structures that a
 * layout places. The kinds reach buildStructure through PartSupplies, while readStructure yields
 * only a placement that refers to its kind by name. That name is looked up at build time, so a
 * layout can be read without the kinds at hand. One structure becomes an object with a child for
 * each block and, if its kind has cover points, a route holding them.
 */
#include "scenes/parts/Structure.h"

#include <pugixml.hpp>

#include "engine/core/Runtime.h"
#include "engine/nav/NavGeometry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "opponents/WaypointGroup.h"
#include "profile/XmlText.h"
#include "scenes/LayoutAttributes.h"
#include "scenes/parts/PartBuild.h"
#include "scenes/parts/Parts.h"

namespace scenes {

namespace {

StructureBox readBox(const pugi::xml_node& node) {
    requireAttributes(node, {"center", "size", "look"});
    StructureBox box;
    readText(node, "name", box.name);
    // Box names are optional, and an empty one counts as none; several blocks of a structure may
    // share the fallback.
    if (box.name.empty()) box.name = "Block";
    readVec3(node, "center", box.center);
    readVec3(node, "size", box.size, kNotNegative);
    readText(node, "look", box.look);
    readBool(node, "walkable", box.walkable);
    return box;
}

engine::Vec3 readCoverPoint(const pugi::xml_node& node) {
    requireAttributes(node, {"position"});
    engine::Vec3 position;
    readVec3(node, "position", position);
    return position;
}

// Boxes and cover points may be mixed in the document: each list keeps its own document order,
// which for cover becomes the numbering of the route in buildCover.
StructureKind readKind(const LayoutSource& source, const pugi::xml_node& node) {
    StructureKind kind;
    source.reading(node, [&] {
        requireAttributes(node, {"name"});
        readText(node, "name", kind.name);
    });
    for (const pugi::xml_node& child : node.children()) {
        // Text between elements is a child node too in pugixml; without this skip it would reach
        // the throw below as an unknown part.
        if (child.type() != pugi::node_element) continue;
        source.reading(child, [&] {
            const std::string_view element = child.name();
            if (element == "Box") {
                kind.boxes.push_back(readBox(child));
            } else if (element == "Cover") {
                kind.cover.push_back(readCoverPoint(child));
            } else {
                throw game::ParseError(where(child, "") +
                                       "is not a part of a structure: <Box> and <Cover> are");
            }
        });
    }
    return kind;
}

// A structure placed in a layout (<Structure>): a kind of Levels/Structures, turned by `yaw`.
struct LayoutStructure {
    std::string name;
    std::string kind;
    engine::Vec3 position;
    float yaw = 0;
};

LayoutStructure readStructure(const pugi::xml_node& node) {
    requireAttributes(node, {"name", "kind", "position"});
    LayoutStructure structure;
    readText(node, "name", structure.name);
    readText(node, "kind", structure.kind);
    readVec3(node, "position", structure.position);
    readFloat(node, "yaw", structure.yaw);
    return structure;
}

// The block's position is local, so it turns with the structure's yaw. The size goes unscaled to
// navigation and collider, and only the "Mesh" child is scaled by it, which keeps the block's own
// transform free of scale.
void buildBlock(engine::Runtime& runtime, engine::Object& structure, const StructureBox& box) {
    engine::Object& block = runtime.createObject(box.name, &structure);
    block.transform().setLocalPosition(box.center);
    const auto kind =
        box.walkable ? engine::NavGeometryKind::Walkable : engine::NavGeometryKind::Obstacle;
    block.addComponent<engine::NavGeometry>(kind, engine::Vec3{}, box.size);
    block.addComponent<engine::BoxCollider>(box.size);
    engine::Object& shape = runtime.createObject("Mesh", &block);
    shape.transform().setLocalScale(box.size);
    shape.addComponent<engine::MeshRenderer>().mesh = box.look;
}

// A kind without cover points gets no route object at all. Otherwise three points become "Cover1",
// "Cover2" and "Cover3" under "Cover".
void buildCover(engine::Runtime& runtime, engine::Object& structure, const StructureKind& kind) {
    if (kind.cover.empty()) return;
    engine::Object& route = runtime.createObject(std::string(kCoverRoute), &structure);
    for (std::size_t i = 0; i < kind.cover.size(); ++i) {
        engine::Object& point =
            runtime.createObject(std::string(kCoverRoute) + std::to_string(i + 1), &route);
        point.transform().setLocalPosition(kind.cover[i]);
    }
    // Added last, when all the points are already children of the route.
    route.addComponent<game::WaypointGroup>();
}

void buildStructure(const LayoutStructure& wanted, PartBuild& into) {
    const auto& kinds = into.supplies.structures;
    // The first kind of that name wins. A name that matches none costs only this structure: it is
    // logged and the rest of the layout still builds.
    const auto kind = std::find_if(kinds.begin(), kinds.end(), [&wanted](const StructureKind& k) {
        return k.name == wanted.kind;
    });
    if (kind == kinds.end()) {
        into.runtime.log().warning(wanted.name + ": no structure kind '" + wanted.kind + "' in " +
                                   std::string(kStructuresResource));
        return;
    }
    engine::Object& structure = into.runtime.createObject(wanted.name, &into.group);
    // The ground is sampled once, at the structure's own position, and the blocks keep their
    // heights from there. With ground at 2 and a position y of 0.5, the foot lies 2.5 above the
    // origin.
    structure.transform().setPosition(into.at(wanted.position));
    structure.transform().setEulerAngles({0, wanted.yaw, 0});
    for (const StructureBox& box : kind->boxes) buildBlock(into.runtime, structure, box);
    buildCover(into.runtime, structure, *kind);
    // emplace keeps the earlier entry, so a second structure of the same name is built but cannot
    // be found by name.
    into.named.emplace(wanted.name, &structure);
}

}  // namespace

std::vector<StructureKind> readStructureKinds(std::string_view text) {
    const pugi::xml_document document = game::xml::parse(text);
    const pugi::xml_node root = game::xml::root(document);
    // A document of something else would leave every layout's structures unbuilt.
    if (std::string_view(root.name()) != "Structures") {
        throw game::ParseError("its root is <" + std::string(root.name()) + ">, not <Structures>");
    }
    std::vector<StructureKind> kinds;
    for (const pugi::xml_node& node : root.children("Structure")) {
        // Read ahead of readKind only to label errors; a missing attribute gives an empty string
        // here, and readKind then checks that it is present.
        std::string name = node.attribute("name").value();
        kinds.push_back(readKind(LayoutSource(text, "structure \"" + name + "\""), node));
    }
    return kinds;
}

const PartKind parts::kStructure =
    partKind<LayoutStructure, readStructure, buildStructure>("Structure");

}  // namespace scenes
