/*
 * Feeds mapping files to SDL one after the other and logs the outcome of each; a failure is only a
 * warning, so the game starts regardless.
 */
#include "client/ControllerMappings.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace client {

namespace {

void addFrom(const std::filesystem::path& file, engine::Log& log) {
    std::error_code error;
    // The error_code overload does not throw, so a missing or unreachable file is passed over
    // without a log line.
    if (!std::filesystem::is_regular_file(file, error)) return;
    const int added = SDL_GameControllerAddMappingsFromFile(file.c_str());
    if (added < 0) {
        log.warning("controller mappings in " + file.string() + " not read: " + SDL_GetError());
    } else {
        log.info("controller mappings: " + std::to_string(added) + " from " + file.string());
    }
}

}  // namespace

void addControllerMappings(const std::filesystem::path& dataDir, engine::Log& log) {
    addFrom(dataDir / "gamecontrollerdb.txt", log);
    const char* own = std::getenv("SDL_GAMECONTROLLERCONFIG_FILE");
    if (own && *own) addFrom(own, log);
}

}  // namespace client
