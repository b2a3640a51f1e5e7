#include "profile/DocumentVersion.h"

#include <pugixml.hpp>

#include <charconv>

namespace game {

namespace {

DocumentVersion refused(std::string text) {
    return {std::nullopt, std::move(text)};
}

std::optional<int> decimal(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

DocumentVersion DocumentVersion::of(std::string_view text) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) return refused(std::string("not XML: ") + parsed.description());
    const pugi::xml_node root = document.last_child();
    if (root.type() != pugi::node_element) return refused("the last top-level node is no element");
    const pugi::xml_node versionNode = root.first_child();
    if (versionNode.type() != pugi::node_element) return refused("the root has no version element");
    const pugi::xml_node entries = root.last_child();
    if (entries == versionNode || entries.type() != pugi::node_element) {
        return refused("the root has no entry list");
    }
    const std::optional<int> version = decimal(versionNode.text().get());
    if (!version) return refused("the version is not a decimal integer");
    return {version, {}};
}

}  // namespace game
