#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "app/Console.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DateTime.h"
#include "profile/UpdateSettings.h"
#include "scenes/Registry.h"
#include "support/TempFolder.h"

namespace support {

// The whole game in one process for console-script tests: every scene, an empty in-memory
// profile, a fixed seed, and no downloaded document copies, so only the texts of `data` (the
// shipped ones unless told) are read.
class ScriptedGame {
public:
    static constexpr float kFrame = 1.0f / 60;

    explicit ScriptedGame(std::uint64_t seed, std::optional<engine::DateTime> clock = {},
                          const std::filesystem::path& data = DUNMERE_DATA_DIR) {
        engine::RuntimeOptions options;
        options.dataDir = data;
        options.seed = seed;
        options.clockStart = clock;
        runtime = std::make_unique<engine::Runtime>(std::move(options));
        runtime->state<game::UpdateSettings>().persistentFolder = noCopies.path();
        scenes::registerAll(runtime->scenes());
    }

    // The script's output; a failed line fails the test.
    std::string run(const std::string& script) {
        std::ostringstream out;
        app::Console console(*runtime, out, kFrame);
        std::istringstream lines(script);
        EXPECT_EQ(console.run(lines), 0) << out.str();
        return out.str();
    }

    TempFolder noCopies;
    std::unique_ptr<engine::Runtime> runtime;
};

}  // namespace support
