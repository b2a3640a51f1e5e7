#pragma once

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/ui/Button.h"
#include "profile/ProfileKeys.h"
#include "scenes/Registry.h"

namespace support {

// The mission scene as a player meets it: level 1 of `series` in `season` (the season decides
// campaign or hunt), with a time limit of 240 s and deer as a hunt's target, started by
// pressing `start` (the briefing's Play, the hint's button) and run 3 s on.
inline std::unique_ptr<engine::Runtime> startMission(const char* season, const char* series,
                                                     const char* start) {
    engine::RuntimeOptions options;
    options.preferences = std::make_unique<engine::MemoryPreferenceStore>();
    options.dataDir = DUNMERE_DATA_DIR;
    options.seed = 1;
    auto runtime = std::make_unique<engine::Runtime>(std::move(options));
    scenes::registerAll(runtime->scenes());
    auto& prefs = runtime->preferences();
    prefs.setString(game::keys::GPSeason, season);
    prefs.setString(game::keys::GPSeries, series);
    prefs.setInt(game::keys::seriesLevel(season, series), 1);
    prefs.setString(game::keys::GPTarget, "Soldiers");
    prefs.setFloat(game::keys::GPTime, 240);
    runtime->loadSceneNow(*runtime->scenes().indexOf("GamePlay"));
    const auto run = [&runtime](int frames) {
        for (int i = 0; i < frames; ++i) runtime->step(1.0f / 60);
    };
    run(120);
    if (engine::Object* button = runtime->find(start)) {
        button->getComponent<engine::Button>()->click();
    }
    run(180);
    return runtime;
}

}  // namespace support
