#pragma once

#include <string>
#include <string_view>

namespace engine {
class PreferenceStore;
}

namespace game {

// The mission on screen, or the one a menu hands to "GamePlay": its season ("GPSeason"), its
// series ("GPSeries") and that series' selected level (season + series + "_Level") with the
// series' unlock bound (season + series + "_LevelComp"). The one place that reads and writes
// the selection, so no screen rebuilds its keys.
class SelectedMission {
public:
    static std::string season(const engine::PreferenceStore& prefs);
    static std::string series(const engine::PreferenceStore& prefs);
    // The selected series' level and unlock-bound keys.
    static std::string levelKey(const engine::PreferenceStore& prefs);
    static std::string boundKey(const engine::PreferenceStore& prefs);
    // The selected level (0 when the key is missing) and the unlock bound.
    static int level(const engine::PreferenceStore& prefs);
    static int bound(const engine::PreferenceStore& prefs);

    static void setSeason(engine::PreferenceStore& prefs, std::string_view season);
    static void setSeries(engine::PreferenceStore& prefs, std::string_view series);
    // The level of the selected series.
    static void setLevel(engine::PreferenceStore& prefs, int level);
    // The season and the series, each only where the profile has none yet.
    static void selectByDefault(engine::PreferenceStore& prefs, std::string_view season,
                                std::string_view series);
    // The whole selection, as a road into a mission writes it.
    static void select(engine::PreferenceStore& prefs, std::string_view season,
                       std::string_view series, int level);
};

}  // namespace game
