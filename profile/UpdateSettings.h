#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Where the start-up pass fetches the data documents from and where it keeps their copies:
// runtime.state<UpdateSettings>(), filled by the application before the first scene is built.
// With no documents configured the start-up scene goes straight on to the next scene.
struct UpdateSettings {
    // Document file names without ".xml", in the order of the pass.
    std::vector<std::string> files;
    // Download address of each document; urls[k] belongs to files[k].
    std::vector<std::string> urls;
    // Folder of the downloaded copies; empty means the user's persistent data folder.
    std::filesystem::path persistentFolder;

    bool configured() const { return !files.empty(); }

    // Every data document of the game, each at baseUrl + "/" + file name + ".xml".
    static UpdateSettings fromBaseUrl(std::string_view baseUrl);
};

}  // namespace game
