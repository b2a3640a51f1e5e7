/*
 * Looks up a resource text by trying each known extension in turn under the data folder.
 */
#include "engine/platform/Resources.h"

#include <array>
#include <utility>

#include "engine/platform/FileSystem.h"

namespace engine {

namespace {

constexpr std::array<std::string_view, 2> kExtensions = {".xml", ".txt"};

}  // namespace

Resources::Resources(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

std::optional<std::string> Resources::text(std::string_view path) const {
    for (std::string_view extension : kExtensions) {
        std::string name = std::string(path) + std::string(extension);
        // Checked before any read, and a path that leads outside ends the search at once.
        if (!files::staysInside(dataDir_, name)) return std::nullopt;
        // An empty file still counts as found, so ".txt" is not tried after it.
        if (auto content = files::readAllText(dataDir_ / name)) return content;
    }
    return std::nullopt;
}

}  // namespace engine
