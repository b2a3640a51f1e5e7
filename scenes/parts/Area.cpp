/*
 * Reads a wander area and registers it without a builder, so it adds nothing to the scene and
 * serves the animals that name it.
 */
#include "scenes/parts/Area.h"

#include "scenes/LayoutAttributes.h"
#include "scenes/parts/Parts.h"

namespace scenes {

namespace {

HuntArea readArea(const pugi::xml_node& node) {
    requireAttributes(node, {"name", "center"});
    HuntArea area;
    readText(node, "name", area.name);
    readVec3(node, "center", area.center);
    readFloat(node, "radius", area.radius, kNotNegative);
    return area;
}

}  // namespace

const PartKind parts::kArea = partKind<HuntArea, readArea>("Area");

}  // namespace scenes
