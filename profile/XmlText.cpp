/*
 * Turns the text of a data document into a pugixml tree and reads text and numbers out of its
 * nodes. parse tests the size before the parser runs and the depth after it; readers then go from
 * a node through innerText to parseInt or parseFloat. Those two know only the text, so numberOf
 * catches their ParseError and throws it again placed at the node. located later turns that offset
 * into a line, and needs the same text that was parsed.
 */
#include "profile/XmlText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "profile/ParseError.h"

namespace game::xml {

namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(kWhiteSpace);
    // Text of nothing but white space becomes an empty view, which readWhole refuses; substr would
    // throw on npos.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kWhiteSpace);
    return text.substr(first, last - first + 1);
}

// from_chars takes a minus but no plus; a plus must still be followed by a digit or a point.
std::string_view withoutPlus(std::string_view text) {
    if (text.size() < 2 || text.front() != '+') return text;
    const char next = text[1];
    // "+5" becomes "5", but "+-5" keeps its plus so that from_chars refuses it instead of reading
    // -5.
    return next == '-' || next == '+' ? text : text.substr(1);
}

template <class T>
bool readWhole(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it can't use: "12abc" yields 12 with stop short of
    // the end, so the whole text must be consumed. A value out of range for T sets error.
    return !text.empty() && error == std::errc() && stop == end;
}

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

template <class T>
T numberOf(pugi::xml_node node, T (*parser)(std::string_view)) {
    const std::string text = innerText(node);
    try {
        return parser(text);
    } catch (const ParseError& error) {
        fail(node, std::string("<") + node.name() + ">: " + error.what());
    }
}

// Visits every node below `top` in document order with its depth (1 for a child of `top`),
// without recursion: the depth is what a hostile document controls.
template <class Visit>
void forEachBelow(const pugi::xml_node top, Visit visit) {
    int depth = 1;
    pugi::xml_node node = top.first_child();
    while (node) {
        visit(node, depth);
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        // From a last sibling, climb until an ancestor has a next sibling. Reaching `top` ends the
        // walk, so the siblings of `top` itself are not visited.
        while (node != top && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node == top) return;
        node = node.next_sibling();
    }
}

int depthOf(const pugi::xml_node top) {
    int deepest = 0;
    forEachBelow(top,
                 [&deepest](pugi::xml_node, int depth) { deepest = std::max(deepest, depth); });
    return deepest;
}

}  // namespace

pugi::xml_document parse(std::string_view text) {
    if (text.size() > kMaxDocumentBytes) {
        throw ParseError("document too large: " + std::to_string(text.size()) + " bytes (at most " +
                         std::to_string(kMaxDocumentBytes) + ")");
    }
    pugi::xml_document document;
    const unsigned options = pugi::parse_default | pugi::parse_comments | pugi::parse_declaration;
    const pugi::xml_parse_result result =
        document.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!result) {
        throw ParseError("line " + std::to_string(lineAt(text, result.offset)) +
                         ": not an XML document: " + result.description());
    }
    // Depth counts nodes of every type: the root element is at 1 and text directly inside it at 2.
    if (depthOf(document) > kMaxDepth) {
        throw ParseError("document nested deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    return document;
}

int lineAt(std::string_view text, std::ptrdiff_t offset) {
    const auto end = static_cast<std::size_t>(
        std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(text.size())));
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + end, '\n'));
}

pugi::xml_node root(const pugi::xml_document& document) {
    return document.last_child();
}

std::string innerText(pugi::xml_node node) {
    // A text node has no children, so the walk below would return nothing for it.
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) return node.value();
    std::string text;
    forEachBelow(node, [&text](pugi::xml_node part, int) {
        if (part.type() == pugi::node_pcdata || part.type() == pugi::node_cdata)
            text += part.value();
    });
    return text;
}

int parseInt(std::string_view text) {
    int value = 0;
    if (!readWhole(withoutPlus(trimmed(text)), value)) {
        throw ParseError("not a decimal integer: " + quoted(text));
    }
    return value;
}

float parseFloat(std::string_view text) {
    float value = 0;
    // from_chars also accepts "inf" and "nan" for a float; isfinite turns them away.
    if (!readWhole(withoutPlus(trimmed(text)), value) || !std::isfinite(value)) {
        throw ParseError("not a decimal number: " + quoted(text));
    }
    return value;
}

int intOf(pugi::xml_node node) {
    return numberOf(node, &parseInt);
}

float floatOf(pugi::xml_node node) {
    return numberOf(node, &parseFloat);
}

int intOf(pugi::xml_node parent, const char* name) {
    const pugi::xml_node child = parent.child(name);
    if (!child) fail(parent, std::string("<") + parent.name() + "> has no <" + name + ">");
    return intOf(child);
}

void fail(pugi::xml_node node, const std::string& what) {
    throw ParseError(what, node.offset_debug());
}

std::string located(std::string_view text, const ParseError& error) {
    if (error.offset() < 0) return error.what();
    return "line " + std::to_string(lineAt(text, error.offset())) + ": " + error.what();
}

}  // namespace game::xml
