#include "scenes/parts/Animal.h"

#include <algorithm>

#include "scenes/AnimalTemplate.h"
#include "scenes/LayoutAttributes.h"
#include "scenes/parts/Area.h"
#include "scenes/parts/PartBuild.h"
#include "scenes/parts/Parts.h"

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
    buildAnimal(into.runtime, into.group, wanted,
                kind == kinds.end() ? HuntKind{wanted.kind} : *kind,
                into.parts.named<HuntArea>(wanted.area), into.origin, into.number);
}

}  // namespace

const PartKind parts::kAnimal = partKind<HuntAnimal, readAnimalPart, buildAnimalPart>("Animal");

}  // namespace scenes
