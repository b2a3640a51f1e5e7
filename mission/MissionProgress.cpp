/*
 * Writes the stored progress that a finished mission earns. recordMissionEnd looks the series name
 * up in a table and calls that row's win or loss function, which works directly on the
 * preferences. The support and daily wins run the campaign's step first and then add their own
 * writes, while the hunt rules stand apart.
 */
#include "mission/MissionProgress.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Runtime.h"
#include "profile/GameConstants.h"
#include "profile/ProfileKeys.h"

namespace game {

namespace {

using Rule = void (*)(engine::Runtime&, const MissionEnd&);

// Fills the loss column for series whose loss has no effect, so the dispatch needs no null test.
void nothing(engine::Runtime&, const MissionEnd&) {}

void campaignWon(engine::Runtime& runtime, const MissionEnd& end) {
    auto& prefs = runtime.preferences();
    const std::string levelKey = keys::seriesLevel(end.season, end.series);
    const std::string boundKey = keys::seriesLevelComp(end.season, end.series);
    prefs.setInt(levelKey, end.level + 1);
    // Winning level 3 with a bound of 9 keeps the 9; with a bound of 4 it becomes 5.
    prefs.setInt(boundKey, std::max(prefs.getInt(boundKey), end.level + 2));
    runtime.log().info(levelKey + " = " + std::to_string(prefs.getInt(levelKey)) + ", " + boundKey +
                       " = " + std::to_string(prefs.getInt(boundKey)) + ", selection " +
                       end.season + end.series);
}

void dailyWon(engine::Runtime& runtime, const MissionEnd& end) {
    campaignWon(runtime, end);
    auto& prefs = runtime.preferences();
    GameConstants::setDailyMission(prefs, "Done");
    prefs.setString(keys::DailyMissionTime, runtime.clock().now().toStoredText());
    prefs.setFloat(keys::DailyMissionRemainingTime, GameConstants::kDailyCooldownSeconds);
}

void dailyLost(engine::Runtime& runtime, const MissionEnd&) {
    GameConstants::setDailyMission(runtime.preferences(), "NotDone");
}

void supportWon(engine::Runtime& runtime, const MissionEnd& end) {
    campaignWon(runtime, end);
    GameConstants::setGameContracts(runtime.preferences());
}

void sniperWon(engine::Runtime& runtime, const MissionEnd& end) {
    auto& prefs = runtime.preferences();
    const std::string boundKey = keys::seriesLevelComp(end.season, end.series);
    const int bound = prefs.getInt(boundKey);
    // With a bound of 4 in a series of 10, winning level 3 gives 5, while replaying level 2 leaves
    // a difference of 2 and changes nothing. Winning level 10 fails the first test, so this rule
    // raises the bound to 11 at most.
    if (end.level < end.seriesLength && bound - end.level == 1) prefs.setInt(boundKey, bound + 1);
}

// A current level outside the series (a missing key reads 1) counts as the nearest one.
void advanceCurrent(engine::Runtime& runtime, std::string_view key, const MissionEnd& end) {
    auto& prefs = runtime.preferences();
    // std::clamp needs an upper limit not below the lower one, so an empty series is treated as
    // one level long.
    const int last = std::max(1, end.seriesLength);
    // In a series of 10 a stored 14 is taken as 10 and stays there; a stored 0 is taken as 1 and
    // becomes 2.
    const int current = std::clamp(prefs.getInt(key, 1), 1, last);
    prefs.setInt(key, std::min(current + 1, last));
}

void rifleWon(engine::Runtime& runtime, const MissionEnd& end) {
    advanceCurrent(runtime, keys::CurrentRifleLevel, end);
}

void shotgunWon(engine::Runtime& runtime, const MissionEnd& end) {
    advanceCurrent(runtime, keys::CurrentShotgunLevel, end);
}

struct SeriesRule {
    std::string_view series;
    Rule won;
    Rule lost;
};

constexpr SeriesRule kRules[] = {
    {"Primary", campaignWon, nothing}, {"Support", supportWon, nothing},
    {"Daily", dailyWon, dailyLost},    {"Sniper", sniperWon, nothing},
    {"Rifle", rifleWon, nothing},      {"Shotgun", shotgunWon, nothing},
};

}  // namespace

void recordMissionEnd(engine::Runtime& runtime, const MissionEnd& end) {
    const auto rule = std::find_if(std::begin(kRules), std::end(kRules),
                                   [&](const SeriesRule& r) { return r.series == end.series; });
    if (rule == std::end(kRules)) {
        runtime.log().warning("no progress rule for the series '" + end.series +
                              "': the mission's end records nothing");
        return;
    }
    (end.won ? rule->won : rule->lost)(runtime, end);
}

}  // namespace game
