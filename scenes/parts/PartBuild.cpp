/*
 * Walks a layout's parts in list order and hands each to its kind's build function, with one
 * shared PartBuild carrying the named objects from part to part.
 */
#include "scenes/parts/PartBuild.h"

#include <utility>

#include "scenes/parts/Terrain.h"

namespace scenes {

engine::Vec3 PartBuild::at(engine::Vec3 local) const {
    return origin + onGround(parts, local);
}

NamedObjects buildParts(engine::Runtime& runtime, engine::Object& group, engine::Vec3 origin,
                        const PartSupplies& supplies, const LayoutParts& parts) {
    PartBuild into{runtime, group, origin, supplies, parts, {}, 0};
    const PartKind* previous = nullptr;
    for (const LayoutPart& part : parts.list()) {
        // Counting restarts whenever the kind changes, so kinds A, A, B give 1, 2, 1.
        into.number = part.kind == previous ? into.number + 1 : 1;
        previous = part.kind;
        if (part.kind->build) part.kind->build(part.value, into);
    }
    return std::move(into.named);
}

}  // namespace scenes
