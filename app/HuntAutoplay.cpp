/*
 * Prepares a hunt without the menu and reads how it went. presetHunt() settles series and level,
 * looks the mission up in the hunting data and writes the selection to the preferences, so it has
 * to run before the hunt starts. huntOutcome() and huntKills() change nothing: they look at the
 * scene's objects and the stored status.
 */
#include "app/HuntAutoplay.h"

#include "engine/core/Runtime.h"
#include "mission/GamePlayController.h"
#include "mission/HuntMission.h"
#include "opponents/AnimalDamage.h"
#include "profile/GameDataReader.h"
#include "profile/ProfileKeys.h"
#include "profile/ReadOrReport.h"

namespace app {

namespace {

namespace keys = game::keys;

int chosenLevel(engine::PreferenceStore& prefs, const Options& options, const std::string& key) {
    if (options.level) return *options.level;
    return prefs.hasKey(key) ? prefs.getInt(key) : 1;
}

// The catalogue's rewards of a season's "Sniper" level.
game::HuntRewards sniperRewards(engine::Runtime& runtime, const game::HuntMission& mission) {
    game::GameDataReader* reader = game::GameDataReader::find(runtime);
    if (!reader) {
        reader = &runtime.createObject("GameDataReader").addComponent<game::GameDataReader>();
    }
    // Each lookup passes a null on to the next, so a season, series or level missing from the
    // catalogue gives default rewards, not an error.
    const auto* season = reader->findSeason(mission.season);
    const auto* series = season ? season->findSeries(mission.series) : nullptr;
    const auto* level = series ? series->findLevel(mission.number) : nullptr;
    if (!level) return {};
    return {level->CashReward, level->GoldReward, level->Xp};
}

}  // namespace

std::optional<std::string> presetHunt(engine::Runtime& runtime, const Options& options) {
    auto& prefs = runtime.preferences();
    const std::optional<std::string> text = runtime.resources().text(game::kHuntsResource);
    if (!text) return std::nullopt;
    std::vector<game::HuntMission> missions;
    const auto read = [&] { missions = game::readHuntMissions(*text); };
    // A non-empty result is the reported reading error, and the list is then not used.
    if (!game::readOrReport(runtime, game::kHuntsResource, *text, read).empty()) {
        return std::nullopt;
    }
    // Any value but Rifle and Shotgun is taken as a season: the hunt is then that season's Sniper
    // series, with a level key of its own per season.
    const bool sniper = options.hunt != "Rifle" && options.hunt != "Shotgun";
    const std::string series = sniper ? "Sniper" : options.hunt;
    int number = 1;
    if (sniper) {
        number = chosenLevel(prefs, options, keys::seriesLevel(options.hunt, series));
        const std::string bound = keys::seriesLevelComp(options.hunt, series);
        if (!prefs.hasKey(bound)) prefs.setInt(bound, 2);
    } else {
        const std::string_view current =
            series == "Rifle" ? keys::CurrentRifleLevel : keys::CurrentShotgunLevel;
        number = chosenLevel(prefs, options, std::string(current));
        prefs.setInt(current, number);
    }
    const game::HuntMission* mission =
        game::findHuntMission(missions, series, options.hunt, number);
    if (!mission) return std::nullopt;
    const game::HuntRewards rewards =
        sniper ? sniperRewards(runtime, *mission) : game::HuntRewards{};
    game::writeHuntSelection(prefs, *mission, rewards);
    return keys::seriesLevel(mission->season, mission->series);
}

std::optional<bool> huntOutcome(engine::Runtime& runtime) {
    // A running hunt gives nothing rather than false. The status is read only once the controller
    // says the hunt is over, so one left from before is not taken for this hunt's result.
    if (!runtime.findObjectOfType<game::GamePlayController>() ||
        !game::GamePlayController::isOver(runtime)) {
        return std::nullopt;
    }
    return runtime.preferences().getString(keys::GameStatus) == "GameUp";
}

int huntKills(engine::Runtime& runtime) {
    int kills = 0;
    for (const auto* animal : runtime.findObjectsOfType<game::AnimalDamage>()) {
        kills += animal->dead() ? 1 : 0;
    }
    return kills;
}

}  // namespace app
