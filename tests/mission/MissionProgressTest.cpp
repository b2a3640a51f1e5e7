#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "mission/MissionProgress.h"
#include "profile/GameConstants.h"
#include "profile/ProfileKeys.h"
#include "support/NamedCases.h"

namespace game {
namespace {

using support::PrintTo;

// A series of this many levels, the campaign's and the hunts' alike.
constexpr int kLength = 10;
constexpr int kNone = -1;  // a key the case does not write, or that stays missing

// One mission's end in a series: the profile before (the selection L = `level`, the unlock
// bound C, a rifle or shotgun current level) and what the end leaves.
struct ProgressCase {
    const char* name;
    const char* series;
    int level;
    bool won;
    int bound = kNone;
    int current = kNone;
    int levelAfter = kNone;  // kNone: L stays the selection
    int boundAfter = kNone;  // kNone: C stays as it was
    int currentAfter = kNone;
    const char* daily = "Waiting";  // "Game_Daily_Mission" after; it starts "Waiting"
    int contracts = 0;
};

class MissionProgress : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(MissionProgress, TheSeriesRuleWritesTheEndOfTheMission) {
    const ProgressCase& c = GetParam();
    const std::string series = c.series;
    const std::string season =
        series == "Sniper" || series == "Rifle" || series == "Shotgun" ? "Spring" : "Dunmere";
    const std::string levelKey = keys::seriesLevel(season, series);
    const std::string boundKey = keys::seriesLevelComp(season, series);
    const std::string_view currentKey =
        series == "Rifle" ? keys::CurrentRifleLevel : keys::CurrentShotgunLevel;
    engine::Runtime runtime;
    auto& prefs = runtime.preferences();
    prefs.setInt(levelKey, c.level);
    if (c.bound != kNone) prefs.setInt(boundKey, c.bound);
    if (c.current != kNone) prefs.setInt(currentKey, c.current);
    GameConstants::setDailyMission(prefs, "Waiting");

    recordMissionEnd(runtime, {season, series, c.level, kLength, c.won});

    EXPECT_EQ(prefs.getInt(levelKey), c.levelAfter == kNone ? c.level : c.levelAfter);
    EXPECT_EQ(prefs.hasKey(boundKey) ? prefs.getInt(boundKey) : kNone,
              c.boundAfter == kNone ? c.bound : c.boundAfter);
    if (c.current != kNone) {
        EXPECT_EQ(prefs.getInt(currentKey), c.currentAfter);
    }
    EXPECT_EQ(GameConstants::getDailyMission(prefs), c.daily);
    EXPECT_EQ(GameConstants::getGameContracts(prefs), c.contracts);
    const bool cooldown = series == "Daily" && c.won;
    EXPECT_EQ(prefs.hasKey(keys::DailyMissionTime), cooldown);
    if (cooldown) {
        EXPECT_EQ(prefs.getFloat(keys::DailyMissionRemainingTime),
                  GameConstants::kDailyCooldownSeconds);
    }
}

// The campaign selects the next level and never lowers the bound, also past the last level;
// a "Sniper" hunt opens the next level only from the highest unlocked one below the last; the
// rifle and shotgun series move their own level on up to the last. A loss writes nothing but
// the daily mission's "NotDone".
INSTANTIATE_TEST_SUITE_P(
    Series, MissionProgress,
    ::testing::Values(
        ProgressCase{"PrimaryFirstWin", "Primary", 1, true, kNone, kNone, 2, 3},
        ProgressCase{"PrimaryOlderLevelKeepsTheBound", "Primary", 3, true, 9, kNone, 4, 9},
        ProgressCase{"PrimaryHighestUnlocked", "Primary", 6, true, 7, kNone, 7, 8},
        ProgressCase{"PrimaryLastLevel", "Primary", kLength, true, kLength + 1, kNone, kLength + 1,
                     kLength + 2},
        ProgressCase{"PrimaryLoss", "Primary", 4, false, 5},
        ProgressCase{"SupportWinIsAContract", "Support", 4, true, 5, kNone, 5, 6, kNone, "Waiting",
                     1},
        ProgressCase{"SupportLastLevel", "Support", kLength, true, kLength + 1, kNone, kLength + 1,
                     kLength + 2, kNone, "Waiting", 1},
        ProgressCase{"SupportLoss", "Support", 4, false, 5},
        ProgressCase{"DailyWinStartsTheCooldown", "Daily", 1, true, 2, kNone, 2, 3, kNone, "Done"},
        ProgressCase{"DailyLastLevel", "Daily", kLength, true, kLength + 1, kNone, kLength + 1,
                     kLength + 2, kNone, "Done"},
        ProgressCase{"DailyLossMayBePlayedAgain", "Daily", 2, false, 3, kNone, kNone, kNone, kNone,
                     "NotDone"},
        ProgressCase{"SniperHighestUnlocked", "Sniper", 1, true, 2, kNone, kNone, 3},
        ProgressCase{"SniperOlderLevel", "Sniper", 3, true, 9},
        ProgressCase{"SniperLastLevel", "Sniper", kLength, true, kLength + 1},
        ProgressCase{"SniperLoss", "Sniper", 1, false, 2},
        ProgressCase{"RifleNext", "Rifle", 3, true, kNone, 3, kNone, kNone, 4},
        ProgressCase{"RifleLastStays", "Rifle", kLength, true, kNone, kLength, kNone, kNone,
                     kLength},
        ProgressCase{"RifleLoss", "Rifle", 3, false, kNone, 3, kNone, kNone, 3},
        ProgressCase{"ShotgunToTheLast", "Shotgun", kLength - 1, true, kNone, kLength - 1, kNone,
                     kNone, kLength},
        ProgressCase{"ShotgunPastTheListPlaysTheLast", "Shotgun", 1, true, kNone, 42, kNone, kNone,
                     kLength},
        ProgressCase{"UnknownSeriesWritesNothing", "Bonus", 2, true, 3}),
    support::CaseName());

TEST(MissionProgressLog, ASeriesWithoutARuleIsNamedInTheLog) {
    engine::Runtime runtime;
    std::string logged;
    runtime.log().addListener([&](const engine::LogLine& line) { logged += line.text; });
    recordMissionEnd(runtime, {"Dunmere", "Bonus", 1, kLength, true});
    EXPECT_NE(logged.find("'Bonus'"), std::string::npos) << logged;
}

}  // namespace
}  // namespace game
