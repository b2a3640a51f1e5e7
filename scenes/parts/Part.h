#pragma once

#include <any>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "profile/ParseError.h"

// The parts a layout places (ground, enemies, animals...). Each kind of part is one file of this
// folder: the value its element reads into, the reader and the builder, made into a `PartKind`
// and listed in `scenes/parts/Parts.h`. Layout readers and builders know no kind by name.
namespace pugi {
class xml_node;
}

namespace scenes {

struct PartBuild;

// One kind of layout part: the element a layout writes it as, the reader that turns the element
// into the part's value (throwing ParseError naming the attribute) and the builder that puts the
// value into a scene. `build` is null for a part that only others read (a wander area).
struct PartKind {
    std::string_view element;
    std::any (*read)(const pugi::xml_node& element);
    void (*build)(const std::any& value, PartBuild& into);
};

// The kinds a layout document knows, in the order they are built.
using PartTable = std::span<const PartKind* const>;

// A kind from the part's value type and its typed reader and builder.
template <class T, T (*Read)(const pugi::xml_node&), void (*Build)(const T&, PartBuild&)>
constexpr PartKind partKind(std::string_view element) {
    return {element, [](const pugi::xml_node& node) { return std::any(Read(node)); },
            [](const std::any& value, PartBuild& into) {
                Build(std::any_cast<const T&>(value), into);
            }};
}

// A kind that builds nothing of its own.
template <class T, T (*Read)(const pugi::xml_node&)>
constexpr PartKind partKind(std::string_view element) {
    return {element, [](const pugi::xml_node& node) { return std::any(Read(node)); }, nullptr};
}

// A part as a layout gives it: its kind, the line of its element and what its reader made.
struct LayoutPart {
    const PartKind* kind;
    int line;
    std::any value;
};

// The parts of one layout in build order: by their kind's place in the table, then as written.
class LayoutParts {
public:
    LayoutParts() = default;
    LayoutParts(std::vector<LayoutPart> parts, PartTable table);

    const std::vector<LayoutPart>& list() const { return parts_; }
    int count(const PartKind& kind) const;

    // The values of the parts whose value is a T.
    template <class T>
    std::vector<const T*> all() const {
        std::vector<const T*> found;
        for (const LayoutPart& part : parts_) {
            if (const T* value = std::any_cast<T>(&part.value)) found.push_back(value);
        }
        return found;
    }

    // The first part whose value is a T named `name`, or null.
    template <class T>
    const T* named(std::string_view name) const {
        for (const T* value : all<T>()) {
            if (value->name == name) return value;
        }
        return nullptr;
    }

private:
    std::vector<LayoutPart> parts_;
};

// One layout of a document as it is read: messages about it name its line and the layout.
class LayoutSource {
public:
    // `document` is the whole text the layout was parsed from; `layout` names the layout in
    // messages ("layout \"Outpost\"", "hunt Rifle 3").
    LayoutSource(std::string_view document, std::string layout);

    // "line 12, layout "Outpost": ", to put before a message about the element on `line`.
    std::string at(int line) const;

    // Calls `read`, putting the line of `node` and the layout before a ParseError it throws.
    template <class F>
    decltype(auto) reading(const pugi::xml_node& node, F&& read) const {
        try {
            return read();
        } catch (const game::ParseError& error) {
            throw game::ParseError(at(lineOf(node)) + error.what());
        }
    }

    // The part `element` writes, read by its kind in `table`; an element of no kind there is
    // refused.
    LayoutPart readPart(const pugi::xml_node& element, PartTable table) const;

private:
    int lineOf(const pugi::xml_node& node) const;

    std::string_view document_;
    std::string layout_;
};

}  // namespace scenes
