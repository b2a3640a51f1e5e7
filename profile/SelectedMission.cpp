/*
 * Keeps the selected mission in the preference store itself, with no copy in memory, so a change
 * shows at the next read. The level and the bound are kept per series: their keys are built from
 * the season and series stored at that moment, so writing either of those also switches which
 * level is read.
 */
#include "profile/SelectedMission.h"

#include "engine/platform/PreferenceStore.h"
#include "profile/ProfileKeys.h"

namespace game {

std::string SelectedMission::season(const engine::PreferenceStore& prefs) {
    return prefs.getString(keys::GPSeason);
}

std::string SelectedMission::series(const engine::PreferenceStore& prefs) {
    return prefs.getString(keys::GPSeries);
}

std::string SelectedMission::levelKey(const engine::PreferenceStore& prefs) {
    return keys::seriesLevel(season(prefs), series(prefs));
}

std::string SelectedMission::boundKey(const engine::PreferenceStore& prefs) {
    return keys::seriesLevelComp(season(prefs), series(prefs));
}

int SelectedMission::level(const engine::PreferenceStore& prefs) {
    return prefs.getInt(levelKey(prefs));
}

int SelectedMission::bound(const engine::PreferenceStore& prefs) {
    return prefs.getInt(boundKey(prefs));
}

void SelectedMission::setSeason(engine::PreferenceStore& prefs, std::string_view season) {
    prefs.setString(keys::GPSeason, season);
}

void SelectedMission::setSeries(engine::PreferenceStore& prefs, std::string_view series) {
    prefs.setString(keys::GPSeries, series);
}

void SelectedMission::setLevel(engine::PreferenceStore& prefs, int level) {
    prefs.setInt(levelKey(prefs), level);
}

void SelectedMission::selectByDefault(engine::PreferenceStore& prefs, std::string_view season,
                                      std::string_view series) {
    // The two checks are independent: a profile with a season but no series keeps its season and
    // gets the given series.
    if (!prefs.hasKey(keys::GPSeason)) setSeason(prefs, season);
    if (!prefs.hasKey(keys::GPSeries)) setSeries(prefs, series);
}

void SelectedMission::select(engine::PreferenceStore& prefs, std::string_view season,
                             std::string_view series, int level) {
    // Season and series go first, because setLevel builds its key from them; written earlier, the
    // level would land under the previously selected series.
    setSeason(prefs, season);
    setSeries(prefs, series);
    setLevel(prefs, level);
}

}  // namespace game
