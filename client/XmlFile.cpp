/*
 * Loads a data file whole, parses it, and turns each failure into an exception whose message
 * starts with the path and, once the text is read, a line. The text is kept beside the parsed tree
 * because a node gives a byte offset, not a line; both `at` overloads end in counting the newlines
 * before that offset.
 */
#include "client/XmlFile.h"

#include <algorithm>
#include <stdexcept>

#include "engine/platform/FileSystem.h"

namespace client {

XmlFile::XmlFile(const std::filesystem::path& path, const char* root) : path_(path.string()) {
    std::optional<std::string> text = engine::files::readAllText(path);
    if (!text) throw std::runtime_error(path_ + ": cannot be read");
    text_ = std::move(*text);
    // The parser works on a copy of its own, so `text_` keeps its newlines for `at`.
    const pugi::xml_parse_result parsed = document_.load_buffer(text_.data(), text_.size());
    if (!parsed) throw std::runtime_error(at(parsed.offset) + ": " + parsed.description());
    root_ = document_.child(root);
    if (!root_) {
        const pugi::xml_node found = document_.document_element();
        throw std::runtime_error(at(found) + ": the root is <" + found.name() + ">, not <" + root +
                                 ">");
    }
}

std::string XmlFile::at(const pugi::xml_node& node) const {
    return at(node.offset_debug());
}

std::string XmlFile::at(std::ptrdiff_t offset) const {
    const auto end = static_cast<std::size_t>(
        std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(text_.size())));
    const auto line = 1 + std::count(text_.begin(), text_.begin() + end, '\n');
    return path_ + ", line " + std::to_string(line);
}

}  // namespace client
