/*
 * Maps named counters onto keys of a preference store. The constructor seeds missing keys, getters
 * read straight through, and the counter setters add to the held value instead of replacing it.
 * Daily counters take an amount and can be brought back to 0 by resetDailyPrefs, which works
 * through those same getters and setters. The whole-game counters rise by one per call and are not
 * reset here.
 */
#include "profile/GameConstants.h"

#include <limits>

#include "engine/platform/PreferenceStore.h"
#include "profile/ProfileKeys.h"

namespace game {

GameConstants::GameConstants(engine::PreferenceStore& store) {
    for (std::string_view key :
         {keys::DailyChiefsKills, keys::DailySoldiersKills, keys::DailyRangersKills,
          keys::DailyEnemyKills, keys::GameChiefsKills, keys::GameSoldiersKills,
          keys::GameRangersKills, keys::GameEnemyKills, keys::GameContracts}) {
        // The hasKey test keeps existing progress, so constructing another instance over the same
        // store changes nothing.
        if (!store.hasKey(key)) store.setInt(key, 0);
    }
    // Seeded because a missing key would read as an empty string, which is not the same as
    // "NotDone".
    if (!store.hasKey(keys::GameDailyMission)) store.setString(keys::GameDailyMission, "NotDone");
}

int GameConstants::getDailyChiefs(const engine::PreferenceStore& s) {
    return s.getInt(keys::DailyChiefsKills);
}
void GameConstants::setDailyChiefs(engine::PreferenceStore& s, int inc) {
    // Adds `inc`: with 5 held, 3 gives 8 and -5 gives 0. The reset depends on this.
    s.addInt(keys::DailyChiefsKills, inc);
}
int GameConstants::getDailySoldiers(const engine::PreferenceStore& s) {
    return s.getInt(keys::DailySoldiersKills);
}
void GameConstants::setDailySoldiers(engine::PreferenceStore& s, int inc) {
    s.addInt(keys::DailySoldiersKills, inc);
}
int GameConstants::getDailyRangers(const engine::PreferenceStore& s) {
    return s.getInt(keys::DailyRangersKills);
}
void GameConstants::setDailyRangers(engine::PreferenceStore& s, int inc) {
    s.addInt(keys::DailyRangersKills, inc);
}
int GameConstants::getDailyEnemy(const engine::PreferenceStore& s) {
    return s.getInt(keys::DailyEnemyKills);
}
void GameConstants::setDailyEnemy(engine::PreferenceStore& s, int inc) {
    // Independent of the chief, soldier and ranger counters: raising one of those does not raise
    // this one, so a caller that wants both must call both.
    s.addInt(keys::DailyEnemyKills, inc);
}

void GameConstants::resetDailyPrefs(engine::PreferenceStore& s) {
    // The lowest int has no positive counterpart: it takes two saturated steps to reach 0.
    auto zero = [&s](int (*get)(const engine::PreferenceStore&),
                     void (*set)(engine::PreferenceStore&, int)) {
        // Adding the negated value gives 0, so 7 takes one pass with -7. Negating -2147483648
        // would overflow, so 2147483647 is added first, leaving -1, and a second pass adds 1.
        while (const int held = get(s)) {
            set(s,
                held == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -held);
        }
    };
    zero(&getDailySoldiers, &setDailySoldiers);
    zero(&getDailyChiefs, &setDailyChiefs);
    zero(&getDailyRangers, &setDailyRangers);
    zero(&getDailyEnemy, &setDailyEnemy);
    // The constructor does not seed this key. GameDailyMission is a separate key and keeps its
    // value through the reset.
    s.setString(keys::DailyTaskAll, "NotDone");
}

int GameConstants::getGameChiefs(const engine::PreferenceStore& s) {
    return s.getInt(keys::GameChiefsKills);
}
void GameConstants::setGameChiefs(engine::PreferenceStore& s) {
    s.addInt(keys::GameChiefsKills, 1);
}
int GameConstants::getGameSoldiers(const engine::PreferenceStore& s) {
    return s.getInt(keys::GameSoldiersKills);
}
void GameConstants::setGameSoldiers(engine::PreferenceStore& s) {
    s.addInt(keys::GameSoldiersKills, 1);
}
int GameConstants::getGameRangers(const engine::PreferenceStore& s) {
    return s.getInt(keys::GameRangersKills);
}
void GameConstants::setGameRangers(engine::PreferenceStore& s) {
    s.addInt(keys::GameRangersKills, 1);
}
int GameConstants::getGameEnemy(const engine::PreferenceStore& s) {
    return s.getInt(keys::GameEnemyKills);
}
void GameConstants::setGameEnemy(engine::PreferenceStore& s) {
    s.addInt(keys::GameEnemyKills, 1);
}
int GameConstants::getGameContracts(const engine::PreferenceStore& s) {
    return s.getInt(keys::GameContracts);
}
void GameConstants::setGameContracts(engine::PreferenceStore& s) {
    s.addInt(keys::GameContracts, 1);
}

std::string GameConstants::getDailyMission(const engine::PreferenceStore& s) {
    return s.getString(keys::GameDailyMission);
}
void GameConstants::setDailyMission(engine::PreferenceStore& s, std::string_view value) {
    // Unlike the counter setters, this one replaces the stored value.
    s.setString(keys::GameDailyMission, value);
}

int GameConstants::getTotalCash(const engine::PreferenceStore& s) {
    // Cash, gold and level are only read in this class and get no default from the constructor, so
    // an absent key gives the store's own 0.
    return s.getInt(keys::TotalCash);
}
int GameConstants::getTotalGold(const engine::PreferenceStore& s) {
    return s.getInt(keys::TotalGold);
}
int GameConstants::getPlayerLevel(const engine::PreferenceStore& s) {
    return s.getInt(keys::CurrLvl);
}

}  // namespace game
