/*
 * Clamps stored profile numbers into range in one pass. Each value goes through the same helper,
 * which skips absent keys and writes only on a change. Fixed limits come first, then those taken
 * from the game's data: the player level table and the hunt counts. Where the data gives no limit,
 * the stored value stays as it is.
 */
#include "mission/ProfileBounds.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/Runtime.h"
#include "mission/LevelCounts.h"
#include "profile/PlayerLevels.h"
#include "profile/ProfileKeys.h"
#include "profile/ReadOrReport.h"

namespace game {

namespace {

// A missing key stays missing: its reader's default applies.
void clampKey(engine::PreferenceStore& prefs, std::string_view key, int least, int most) {
    if (!prefs.hasKey(key)) return;
    const int held = prefs.getInt(key);
    // std::clamp needs its limits in order, so the upper one is lifted to least if a caller passes
    // less. A stored 14 with limits 1 and 10 becomes 10.
    const int kept = std::clamp(held, least, std::max(least, most));
    if (kept != held) prefs.setInt(key, kept);
}

int lastPlayerLevel(engine::Runtime& runtime) {
    // Zero stands for no usable table; the caller then leaves the player level alone.
    int last = 0;
    readDocument(runtime, PlayerLevels::kResource,
                 [&](const std::string& text) { last = PlayerLevels::lastLevel(text); });
    return last;
}

}  // namespace

void keepProfileInBounds(engine::Runtime& runtime) {
    constexpr int kMost = std::numeric_limits<int>::max();
    auto& prefs = runtime.preferences();
    const engine::PreferenceTransaction once(prefs);
    for (std::string_view key : {keys::TotalCash, keys::TotalGold, keys::CurrXp}) {
        clampKey(prefs, key, 0, kMost);
    }
    // The maximum is corrected before the current energy, which uses it as its upper limit: a
    // stored maximum of -5 becomes 1, and a current energy of 8 is then cut to 1.
    clampKey(prefs, keys::TotalEnergy, 1, kMost);
    if (prefs.hasKey(keys::TotalEnergy)) {
        clampKey(prefs, keys::CurrEnergy, 0, prefs.getInt(keys::TotalEnergy));
    }
    for (std::string_view key :
         {keys::DailyChiefsKills, keys::DailySoldiersKills, keys::DailyRangersKills,
          keys::DailyEnemyKills, keys::GameChiefsKills, keys::GameSoldiersKills,
          keys::GameRangersKills, keys::GameEnemyKills, keys::GameContracts}) {
        clampKey(prefs, key, 0, kMost);
    }
    if (const int last = lastPlayerLevel(runtime); last > 0) {
        clampKey(prefs, keys::CurrLvl, 1, last);
    }
    // A series the data has no level of is left alone: there is nothing to bring it back to.
    const LevelCounts counts(runtime);
    const auto clampSeries = [&](std::string_view key, std::string_view series,
                                 std::string_view season) {
        if (const int hunts = counts.hunts(series, season); hunts > 0) {
            clampKey(prefs, key, 1, hunts);
        }
    };
    clampSeries(keys::CurrentRifleLevel, "Rifle", "");
    clampSeries(keys::CurrentShotgunLevel, "Shotgun", "");
    for (const char* season : {"Spring", "Snow", "Autumn"}) {
        clampSeries(keys::seriesLevel(season, "Sniper"), "Sniper", season);
    }
}

}  // namespace game
