/*
 * Turns layout elements into parts and keeps them in build order. LayoutSource matches an element
 * to a kind in the table, runs that kind's reader and puts line and layout before any ParseError.
 * LayoutParts then sorts the results by the table, so a part can rely on those of earlier kinds
 * being built.
 */
#include "scenes/parts/Part.h"

#include <algorithm>
#include <pugixml.hpp>
#include <utility>

#include "scenes/LayoutAttributes.h"

namespace scenes {

namespace {

// A kind that is not in the table gets the table's size, and so sorts after those that are.
std::size_t placeOf(PartTable table, const PartKind* kind) {
    return static_cast<std::size_t>(std::find(table.begin(), table.end(), kind) - table.begin());
}

}  // namespace

LayoutParts::LayoutParts(std::vector<LayoutPart> parts, PartTable table)
    : parts_(std::move(parts)) {
    // The sort must be stable to keep the written order within a kind: with Ground before Enemy in
    // the table, Enemy A, Ground, Enemy B becomes Ground, Enemy A, Enemy B.
    std::stable_sort(parts_.begin(), parts_.end(),
                     [table](const LayoutPart& a, const LayoutPart& b) {
                         return placeOf(table, a.kind) < placeOf(table, b.kind);
                     });
}

// Kinds are compared by address, so `kind` must be the very object the table lists.
int LayoutParts::count(const PartKind& kind) const {
    return static_cast<int>(
        std::count_if(parts_.begin(), parts_.end(),
                      [&kind](const LayoutPart& part) { return part.kind == &kind; }));
}

// The document is kept as a view, so its text must outlive this object.
LayoutSource::LayoutSource(std::string_view document, std::string layout)
    : document_(document), layout_(std::move(layout)) {}

std::string LayoutSource::at(int line) const {
    return "line " + std::to_string(line) + ", " + layout_ + ": ";
}

// pugixml keeps each element's offset in the text it parsed; the line is one more than the line
// breaks before it.
int LayoutSource::lineOf(const pugi::xml_node& node) const {
    const auto offset = std::clamp<std::ptrdiff_t>(node.offset_debug(), 0,
                                                   static_cast<std::ptrdiff_t>(document_.size()));
    return 1 + static_cast<int>(std::count(document_.begin(), document_.begin() + offset, '\n'));
}

LayoutPart LayoutSource::readPart(const pugi::xml_node& element, PartTable table) const {
    const int line = lineOf(element);
    for (const PartKind* kind : table) {
        if (kind->element != element.name()) continue;
        try {
            return {kind, line, kind->read(element)};
        } catch (const game::ParseError& error) {
            throw game::ParseError(at(line) + error.what());
        }
    }
    throw game::ParseError(at(line) + where(element, "") + "is not a part of this layout");
}

}  // namespace scenes
