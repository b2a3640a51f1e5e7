#pragma once

#include <filesystem>

#include "engine/core/Runtime.h"
#include "mission/LevelCounts.h"

namespace support {

// The level counts of the data in `dataDir` (by default the shipped data), so a test never
// writes down how many layouts, levels or hunts the game has.
inline game::LevelCounts levelCounts(const std::filesystem::path& dataDir = DUNMERE_DATA_DIR) {
    engine::RuntimeOptions options;
    options.dataDir = dataDir;
    engine::Runtime runtime(std::move(options));
    return game::LevelCounts(runtime);
}

}  // namespace support
