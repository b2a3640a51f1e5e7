/*
 * Tests a text from the outside in: it must parse, have a root element, and hold a version element
 * and a separate entry list. The version number is read last, and the result carries either that
 * number or a reason, never both.
 */
#include "profile/DocumentVersion.h"

#include <pugixml.hpp>

#include "profile/ParseError.h"
#include "profile/XmlText.h"

namespace game {

namespace {

DocumentVersion refused(std::string text) {
    return {std::nullopt, std::move(text)};
}

}  // namespace

DocumentVersion DocumentVersion::of(std::string_view text) {
    // Read exactly as the document readers read it, so a copy this accepts they can read too.
    pugi::xml_document document;
    try {
        document = xml::parse(text);
    } catch (const ParseError& error) {
        return refused(error.what());
    }
    const pugi::xml_node root = xml::root(document);
    if (root.type() != pugi::node_element) return refused("the last top-level node is no element");
    const pugi::xml_node versionNode = root.first_child();
    if (versionNode.type() != pugi::node_element) return refused("the root has no version element");
    const pugi::xml_node entries = root.last_child();
    // With a single child, first and last are the same node, which would otherwise pass for
    // version and list at once.
    if (entries == versionNode || entries.type() != pugi::node_element) {
        return refused("the root has no entry list");
    }
    try {
        return {xml::intOf(versionNode), {}};
    } catch (const ParseError& error) {
        return refused(error.what());
    }
}

}  // namespace game
