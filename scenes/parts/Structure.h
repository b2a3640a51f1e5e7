#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace scenes {

// The resource of the structure kinds the campaign's layouts build.
inline constexpr std::string_view kStructuresResource = "Levels/Structures";

// One block of a structure, in the structure's space (y up from its foot, the front towards +z):
// it blocks shots, sight and walkers and is cut out of the navigation mesh, unless it is
// walkable (a bridge's deck).
struct StructureBox {
    std::string name;
    engine::Vec3 center;
    engine::Vec3 size;
    std::string look;  // the mesh drawn, scaled to the box
    bool walkable = false;
};

// A kind of structure (<Structure> of Levels/Structures): its blocks and the points behind it
// where a soldier takes cover, in the order he moves between them.
struct StructureKind {
    std::string name;
    std::vector<StructureBox> boxes;
    std::vector<engine::Vec3> cover;
};

// The kinds of a structures document; throws game::ParseError naming the line and the kind.
std::vector<StructureKind> readStructureKinds(std::string_view text);

// The object under a built structure whose children are its cover points, a route
// (game::WaypointGroup) an enemy of <Enemy cover="..."> takes as its attack route.
inline constexpr std::string_view kCoverRoute = "Cover";

}  // namespace scenes
