/*
 * Turns an XML file of grounds and their plants into PlantSet records and finds the one for a
 * given texture. `load` walks the Ground elements, `readKind` fills a PlantKind from a Plant
 * child, and `number` checks its figures against their ranges. A runtime_error from any of them
 * ends the whole load, so the result holds either all the sets or none.
 */
#include "client/plants/PlantSets.h"

#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

#include "client/XmlFile.h"

namespace client {

namespace {

// A number of `node` from `low` to `high`; `fallback` when the attribute is not there.
float number(const pugi::xml_node& node, const char* name, float fallback, float low, float high,
             const XmlFile& source) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) return fallback;
    std::istringstream in(attribute.value());
    float value = 0;
    std::string rest;
    // The second read succeeds only when something follows the number, so "3 m" is refused. The
    // range is tested as "not inside" because a NaN fails both comparisons and would slip through
    // "below or above".
    if (!(in >> value) || (in >> rest) || !(value >= low && value <= high)) {
        std::ostringstream message;
        message << source.at(node) << ": " << name << ": '" << attribute.value()
                << "' is not a number from " << low << " to " << high;
        throw std::runtime_error(message.str());
    }
    return value;
}

PlantKind readKind(const pugi::xml_node& node, const XmlFile& source) {
    PlantKind kind;
    kind.mesh = node.attribute("mesh").as_string();
    if (kind.mesh.empty()) throw std::runtime_error(source.at(node) + ": a plant needs a mesh");
    kind.density = number(node, "density", kind.density, 0, 4, source);
    kind.steepest = number(node, "steepest", kind.steepest, 0.01f, 1, source);
    kind.lowest = number(node, "lowest", kind.lowest, 0, 1, source);
    // The lower bound is the value just read, so `lowest` has to come first: with lowest at 0.3, a
    // written highest of 0.2 throws. The sizes below work the same way.
    kind.highest = number(node, "highest", kind.highest, kind.lowest, 1, source);
    kind.smallest = number(node, "smallest", kind.smallest, 0.05f, 20, source);
    kind.largest = number(node, "largest", kind.largest, kind.smallest, 20, source);
    kind.clearance = number(node, "clearance", kind.clearance, 0, 20, source);
    kind.reach = number(node, "reach", kind.reach, 1, 1000, source);
    return kind;
}

}  // namespace

PlantSets PlantSets::load(const std::filesystem::path& file) {
    PlantSets sets;
    try {
        const XmlFile source(file, "Plants");
        for (const pugi::xml_node node : source.root().children("Ground")) {
            PlantSet set{node.attribute("texture").as_string(), {}};
            for (const pugi::xml_node plant : node.children("Plant")) {
                set.kinds.push_back(readKind(plant, source));
            }
            sets.sets_.push_back(std::move(set));
        }
    } catch (const std::runtime_error& error) {
        sets.sets_.clear();
        sets.damaged_ = error.what();
    }
    return sets;
}

const PlantSet* PlantSets::forGround(std::string_view ground) const {
    for (const PlantSet& set : sets_) {
        // With two sets for one texture the first in the file wins. The pointer is into `sets_`,
        // so it lasts no longer than this object.
        if (set.ground == ground) return &set;
    }
    return nullptr;
}

}  // namespace client
