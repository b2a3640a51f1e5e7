/*
 * Checks the saved counters and the preference key names behind them, with an in-memory store in
 * place of the real one. A test makes its own store, changes it through the static GameConstants
 * calls or directly by key, and reads the result back, so no state passes from one test to the
 * next. Direct access by key matters where a test needs a starting value, or must tell a missing
 * key from a stored 0. The last test fixes the exact spelling of the built key names, since a
 * changed spelling would no longer find values already saved.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/platform/MemoryPreferenceStore.h"
#include "profile/GameConstants.h"
#include "profile/ProfileKeys.h"

namespace game {
namespace {

TEST(GameConstants, TheConstructorWritesOnlyMissingDefaults) {
    engine::MemoryPreferenceStore store;
    store.setInt(keys::GameChiefsKills, 7);
    store.setString(keys::GameDailyMission, "Done");
    // The two values must be in the store before this line, because the constructor does its
    // writing here. A constructor that wrote over existing keys would turn the 7 back into a
    // default.
    GameConstants defaults(store);
    EXPECT_EQ(store.getInt(keys::GameChiefsKills), 7);
    EXPECT_EQ(store.getString(keys::GameDailyMission), "Done");
    for (std::string_view key : {keys::DailyChiefsKills, keys::DailyEnemyKills,
                                 keys::GameEnemyKills, keys::GameContracts}) {
        EXPECT_TRUE(store.hasKey(key)) << key;
        // The fallback of -1 makes a missing key differ from a stored 0.
        EXPECT_EQ(store.getInt(key, -1), 0) << key;
    }
}

TEST(GameConstants, FreshStoreReadsTheStoreDefaults) {
    engine::MemoryPreferenceStore store;
    EXPECT_EQ(GameConstants::getGameEnemy(store), 0);
    EXPECT_EQ(GameConstants::getDailyMission(store), "");
    EXPECT_EQ(GameConstants::getTotalCash(store), 0);
}

TEST(GameConstants, CountersAddTheirIncrement) {
    engine::MemoryPreferenceStore store;
    GameConstants::setDailyChiefs(store, 3);
    // The argument is a signed amount to add, not a new value: 3 and then -1 leave 2. The setters
    // called without an amount add 1.
    GameConstants::setDailyChiefs(store, -1);
    GameConstants::setGameRangers(store);
    GameConstants::setGameRangers(store);
    GameConstants::setGameContracts(store);
    EXPECT_EQ(GameConstants::getDailyChiefs(store), 2);
    EXPECT_EQ(GameConstants::getGameRangers(store), 2);
    EXPECT_EQ(GameConstants::getGameContracts(store), 1);
}

TEST(GameConstants, ResetDailyPrefsZeroesEveryCounterWhateverItHeld) {
    engine::MemoryPreferenceStore store;
    GameConstants::setDailySoldiers(store, 5);
    GameConstants::setDailyChiefs(store, -4);
    GameConstants::setDailyRangers(store, 1);
    GameConstants::setDailyEnemy(store, 9);
    GameConstants::resetDailyPrefs(store);
    EXPECT_EQ(GameConstants::getDailySoldiers(store), 0);
    EXPECT_EQ(GameConstants::getDailyChiefs(store), 0);
    EXPECT_EQ(GameConstants::getDailyRangers(store), 0);
    EXPECT_EQ(GameConstants::getDailyEnemy(store), 0);
    EXPECT_EQ(store.getString(keys::DailyTaskAll), "NotDone");
}

// Counters stop at the int's limits instead of wrapping, and the daily reset still ends at 0.
TEST(GameConstants, CountersSaturateAtTheIntLimits) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    engine::MemoryPreferenceStore store;
    store.setInt(keys::GameEnemyKills, kMax);
    GameConstants::setGameEnemy(store);
    EXPECT_EQ(GameConstants::getGameEnemy(store), kMax);
    GameConstants::setDailyChiefs(store, kMin);
    // kMin - 5 does not fit in an int, so the counter has to stay at kMin.
    GameConstants::setDailyChiefs(store, -5);
    EXPECT_EQ(GameConstants::getDailyChiefs(store), kMin);
    GameConstants::setDailyEnemy(store, kMax);
    GameConstants::setDailyEnemy(store, kMax);
    EXPECT_EQ(GameConstants::getDailyEnemy(store), kMax);
    // A reset that added the negated counter would miss 0 here: kMin has no positive counterpart
    // in an int, and kMin + kMax is -1.
    GameConstants::resetDailyPrefs(store);
    EXPECT_EQ(GameConstants::getDailyChiefs(store), 0);
    EXPECT_EQ(GameConstants::getDailyEnemy(store), 0);
}

TEST(ProfileKeys, FamiliesAreBuiltByPlainConcatenation) {
    EXPECT_EQ(keys::seriesLevel("Dunmere", "Primary"), "DunmerePrimary_Level");
    EXPECT_EQ(keys::seriesLevelComp("Dunmere", "Daily"), "DunmereDaily_LevelComp");
    EXPECT_EQ(keys::gunStatus("M 107"), "M 107_status");
    EXPECT_EQ(keys::dailyTask("kill_target", "day_3"), "kill_target_Taskday_3");
    EXPECT_EQ(keys::documentVersion("GameData"), "GameData_version");
}

}  // namespace
}  // namespace game
