/*
 * Picks the folder the game's data is read from and, as a separate step, tells in words what is
 * wrong with it.
 */
#include "app/DataFolder.h"

#include <unistd.h>

#include <system_error>

#include "engine/platform/FileSystem.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// The catalogue of missions and guns: without it there is no game to play.
constexpr const char* kCatalogue = "CustomData/GameData.xml";

bool isFolder(const fs::path& path) {
    // The error_code overload reports failure as false, where the other would throw.
    std::error_code error;
    return fs::is_directory(path, error);
}

}  // namespace

fs::path dataFolderFor(const Options& options) {
    // A folder named by --data is returned unchecked, so a wrong one is left for
    // dataFolderProblem() to report and not silently replaced by a default.
    if (!options.dataDir.empty()) return options.dataDir;
    const fs::path program = engine::files::programFolder();
    if (!program.empty()) {
        fs::path installed = (program / DUNMERE_DATA_FROM_BIN).lexically_normal();
        if (isFolder(installed)) return installed;
    }
    return DUNMERE_DATA_DIR;
}

std::string dataFolderProblem(const fs::path& folder) {
    const std::string named = "the game's data folder " + folder.string();
    if (!isFolder(folder)) return named + " does not exist (--data DIR names another)";
    if (::access(folder.c_str(), R_OK | X_OK) != 0) return named + " cannot be read";
    if (!engine::files::readAllText(folder / kCatalogue)) {
        return named + " has no readable " + kCatalogue;
    }
    return {};
}

}  // namespace app
