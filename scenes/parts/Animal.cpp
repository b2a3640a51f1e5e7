/*
 * Reads an animal element and builds it standing on the terrain. The builder joins the animal's
 * own values with its kind's entry in the supplies and the area it names, which it looks up among
 * the layout's parts, and hands the result to buildAnimal.
 */
#include "scenes/parts/Animal.h"

#include <algorithm>
#include <optional>

#include "scenes/AnimalTemplate.h"
#include "scenes/LayoutAttributes.h"
#include "scenes/parts/Area.h"
#include "scenes/parts/PartBuild.h"
#include "scenes/parts/Parts.h"
#include "scenes/parts/Terrain.h"

namespace scenes {

namespace {

HuntAnimal readAnimalPart(const pugi::xml_node& node) {
    requireAttributes(node, {"kind", "position"});
    HuntAnimal animal;
    readAnimal(node, "kind", animal.kind);
    readVec3(node, "position", animal.position);
    readFloat(node, "yaw", animal.yaw);
    readText(node, "area", animal.area);
    return animal;
}

// Numbered among the level's animals: "Deer2".
void buildAnimalPart(const HuntAnimal& wanted, PartBuild& into) {
    const auto& kinds = into.supplies.animals;
    const auto kind = std::find_if(kinds.begin(), kinds.end(), [&wanted](const HuntKind& known) {
        return known.kind == wanted.kind;
    });
    // Both stand on the ground: the animal where it starts, the area where it wanders.
    HuntAnimal placed = wanted;
    placed.position = onGround(into.parts, wanted.position);
    std::optional<HuntArea> area;
    if (const HuntArea* named = into.parts.named<HuntArea>(wanted.area)) {
        // Copied, because the part in the layout is const and its centre must still be moved to
        // the ground.
        area = *named;
        area->center = onGround(into.parts, named->center);
    }
    // A kind with no entry in the supplies gets a HuntKind with just its kind set. The area
    // pointer is null when no area has the wanted name, and otherwise points at a local that ends
    // with this function.
    buildAnimal(into.runtime, into.group, placed,
                kind == kinds.end() ? HuntKind{wanted.kind} : *kind, area ? &*area : nullptr,
                into.origin, into.number);
}

}  // namespace

const PartKind parts::kAnimal = partKind<HuntAnimal, readAnimalPart, buildAnimalPart>("Animal");

}  // namespace scenes
