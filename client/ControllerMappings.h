#pragma once

#include <filesystem>

namespace engine {
class Log;
}

namespace client {

// Reads the game-controller mappings beyond SDL's built-in ones: "gamecontrollerdb.txt" in the
// data folder, then the file SDL_GAMECONTROLLERCONFIG_FILE names, so that the player's own
// mapping of a controller wins over the game's. Each file read is logged with its count.
void addControllerMappings(const std::filesystem::path& dataDir, engine::Log& log);

}  // namespace client
