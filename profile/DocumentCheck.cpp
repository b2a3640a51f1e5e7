/*
 * Derives a schema from the built-in text and holds another text of the same document to it. One
 * pass over the built-in entries collects the children that each kind of entry needs and the
 * narrowest value kind that fits every leaf of a name. The copy then goes through its outer shape,
 * its entries and its values in that order, and the first problem ends the check. An empty string
 * means no problem throughout.
 */
#include "profile/DocumentCheck.h"

#include <cctype>
#include <map>
#include <set>

#include <pugixml.hpp>

#include "profile/DocumentRules.h"
#include "profile/DocumentVersion.h"
#include "profile/ParseError.h"
#include "profile/XmlText.h"

namespace game {

namespace {

enum class ValueKind { Text, Number, PositiveNumber, Whole, PositiveWhole };

// What the built-in text says of each element name, wherever it occurs.
struct Schema {
    // Keyed by element name alone: leaves of the same name in different entries, or at different
    // depths, share one kind.
    std::map<std::string, ValueKind, std::less<>> values;
    // Children every built-in entry of a kind carries, by kind.
    std::map<std::string, std::set<std::string>, std::less<>> requiredChildren;
};

std::string kindOf(std::string_view name) {
    while (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) {
        name.remove_suffix(1);
    }
    return std::string(name);
}

bool isLeaf(pugi::xml_node element) {
    for (pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_element) return false;
    }
    return true;
}

template <class Number>
bool parses(Number (*parser)(std::string_view), const std::string& text, Number& value) {
    try {
        value = parser(text);
        return true;
    } catch (const ParseError&) {
        return false;
    }
}

// Whole numbers are tried first, since they would also parse as decimals. "5" gives PositiveWhole,
// "0" Whole and "0.5" PositiveNumber. A negative number gives Text, which lifts the numeric check
// from that element name.
ValueKind kindOfValue(const std::string& text) {
    int whole = 0;
    if (parses(&xml::parseInt, text, whole)) {
        return whole > 0    ? ValueKind::PositiveWhole
               : whole == 0 ? ValueKind::Whole
                            : ValueKind::Text;
    }
    float number = 0;
    if (parses(&xml::parseFloat, text, number)) {
        return number > 0    ? ValueKind::PositiveNumber
               : number == 0 ? ValueKind::Number
                             : ValueKind::Text;
    }
    return ValueKind::Text;
}

// The kind both values fit: a whole number also is a number, anything is text.
ValueKind common(ValueKind a, ValueKind b) {
    if (a == b) return a;
    const bool aWhole = a == ValueKind::Whole || a == ValueKind::PositiveWhole;
    const bool bWhole = b == ValueKind::Whole || b == ValueKind::PositiveWhole;
    const bool aPositive = a == ValueKind::PositiveWhole || a == ValueKind::PositiveNumber;
    const bool bPositive = b == ValueKind::PositiveWhole || b == ValueKind::PositiveNumber;
    // Must come before the last line, which would otherwise turn a mix of text and number into
    // Number.
    if (a == ValueKind::Text || b == ValueKind::Text) return ValueKind::Text;
    // Equal kinds have returned already, so two whole kinds here differ and one of them admits
    // zero: 3 and 0 give Whole. Of the mixed pairs, 3 and 0.5 give PositiveNumber, while 0 and 0.5
    // give Number.
    if (aWhole && bWhole) return ValueKind::Whole;
    return aPositive && bPositive ? ValueKind::PositiveNumber : ValueKind::Number;
}

std::set<std::string> childNames(pugi::xml_node element) {
    std::set<std::string> names;
    for (pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_element) names.insert(child.name());
    }
    return names;
}

void learnValues(pugi::xml_node element, Schema& schema) {
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        if (!isLeaf(child)) {
            learnValues(child, schema);
            continue;
        }
        const ValueKind kind = kindOfValue(xml::innerText(child));
        auto [known, added] = schema.values.emplace(child.name(), kind);
        // A kind only ever widens as more leaves are met, so the order of the entries does not
        // change the result.
        if (!added) known->second = common(known->second, kind);
    }
}

Schema schemaOf(const pugi::xml_document& document) {
    Schema schema;
    const pugi::xml_node entries = xml::root(document).last_child();
    for (pugi::xml_node entry : entries.children()) {
        if (entry.type() != pugi::node_element) continue;
        const std::set<std::string> names = childNames(entry);
        // The first entry of a kind supplies its whole child set, and later ones can only shrink
        // it. Children {title, gun} followed by {title, xp} leave title as the only required
        // child.
        auto [known, added] = schema.requiredChildren.emplace(kindOf(entry.name()), names);
        if (!added) {
            std::set<std::string> shared;
            for (const std::string& name : known->second) {
                if (names.contains(name)) shared.insert(name);
            }
            known->second = std::move(shared);
        }
    }
    learnValues(entries, schema);
    return schema;
}

std::string valueProblem(ValueKind kind, const std::string& text) {
    if (kind == ValueKind::Text) return {};
    const bool whole = kind == ValueKind::Whole || kind == ValueKind::PositiveWhole;
    const bool positive = kind == ValueKind::PositiveWhole || kind == ValueKind::PositiveNumber;
    double value = 0;
    int wholeValue = 0;
    float number = 0;
    if (whole) {
        if (!parses(&xml::parseInt, text, wholeValue)) return "not a whole number";
        value = wholeValue;
    } else {
        if (!parses(&xml::parseFloat, text, number)) return "not a number";
        value = number;
    }
    // Zero is refused only where every built-in value was above it. The upper limit holds for
    // whole and decimal numbers alike.
    if (value < 0 || (positive && value <= 0) || value > DocumentCheck::kMaxValue) {
        return "out of range";
    }
    return {};
}

// The download's own elements, walked as the built-in was; the first problem found.
std::string checkValues(pugi::xml_node element, const Schema& schema) {
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        if (!isLeaf(child)) {
            if (std::string problem = checkValues(child, schema); !problem.empty()) return problem;
            continue;
        }
        const auto known = schema.values.find(std::string_view(child.name()));
        // A name that is no leaf in the built-in text has no kind to be held to, so it is passed
        // over here.
        if (known == schema.values.end()) continue;
        const std::string text = xml::innerText(child);
        if (std::string problem = valueProblem(known->second, text); !problem.empty()) {
            return "<" + std::string(child.name()) + "> \"" + text + "\": " + problem;
        }
    }
    return {};
}

std::string checkEntries(pugi::xml_node entries, const Schema& schema) {
    int count = 0;
    for (pugi::xml_node entry : entries.children()) {
        if (entry.type() != pugi::node_element) continue;
        // Counts elements only, so a list holding nothing but text still ends as "no entries".
        ++count;
        const auto kind = schema.requiredChildren.find(kindOf(entry.name()));
        if (kind == schema.requiredChildren.end()) {
            return "unknown entry <" + std::string(entry.name()) + ">";
        }
        const std::set<std::string> names = childNames(entry);
        for (const std::string& required : kind->second) {
            if (!names.contains(required)) {
                return "entry <" + std::string(entry.name()) + "> has no <" + required + ">";
            }
        }
    }
    return count == 0 ? "no entries" : std::string();
}

}  // namespace

std::string DocumentCheck::problem(std::string_view document, std::string_view builtIn,
                                   std::string_view copy) {
    // Comes first because the later steps rely on it: the copy is parsed below outside the try
    // block, and its last child is taken to be the entry list.
    if (const DocumentVersion shape = DocumentVersion::of(copy); !shape.version) {
        return shape.problem;
    }
    pugi::xml_document reference;
    try {
        reference = xml::parse(builtIn);
    } catch (const ParseError& error) {
        // Without a readable reference nothing can be compared, so the copy is refused even if it
        // is sound in itself.
        return std::string("the built-in text does not parse: ") + error.what();
    }
    const pugi::xml_document parsed = xml::parse(copy);
    const Schema schema = schemaOf(reference);
    const pugi::xml_node entries = xml::root(parsed).last_child();
    if (std::string problem = checkEntries(entries, schema); !problem.empty()) return problem;
    // A document with rules gets its limits from that table instead of the kinds learned from the
    // built-in text. The entry check above applies to both sorts.
    if (const DocumentRules* rules = DocumentRules::of(document)) return rules->problem(copy);
    return checkValues(entries, schema);
}

}  // namespace game
