#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The resource texts built into the application, read from the data folder. A resource is
// named by its path without extension: "CustomData/GameData" is <dataDir>/CustomData/GameData.xml,
// and when no ".xml" file exists, <dataDir>/CustomData/GameData.txt. Texts are read afresh on
// every call; the files do not change while the game runs.
class Resources {
public:
    explicit Resources(std::filesystem::path dataDir);

    // nullopt when no such resource exists or the path would lead out of the data folder.
    std::optional<std::string> text(std::string_view path) const;
    const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    std::filesystem::path dataDir_;
};

}  // namespace engine
