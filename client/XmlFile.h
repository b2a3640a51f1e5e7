#pragma once

#include <filesystem>
#include <string>

#include <pugixml.hpp>

namespace client {

// One of the client's data files, parsed, with what a message about it needs: its path, and its
// text for the line a node stands on.
class XmlFile {
public:
    // Reads and parses `path`, whose root element must be <root>. Throws std::runtime_error
    // ("<path>, line N: reason") when it cannot be read, does not parse or has another root.
    XmlFile(const std::filesystem::path& path, const char* root);

    pugi::xml_node root() const { return root_; }
    // "<path>, line N", to put before a message about `node`.
    std::string at(const pugi::xml_node& node) const;

private:
    std::string at(std::ptrdiff_t offset) const;

    std::string path_;
    std::string text_;
    pugi::xml_document document_;
    pugi::xml_node root_;
};

}  // namespace client
