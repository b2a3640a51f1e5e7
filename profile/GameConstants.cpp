#include "profile/GameConstants.h"

#include "engine/platform/PreferenceStore.h"
#include "profile/ProfileKeys.h"

namespace game {

namespace {
void addTo(engine::PreferenceStore& store, std::string_view key, int inc) {
    store.setInt(key, store.getInt(key) + inc);
}
}  // namespace

GameConstants::GameConstants(engine::PreferenceStore& store) {
    for (std::string_view key :
         {keys::DailyChiefsKills, keys::DailySoldiersKills, keys::DailyRangersKills,
          keys::DailyEnemyKills, keys::GameChiefsKills, keys::GameSoldiersKills,
          keys::GameRangersKills, keys::GameEnemyKills, keys::GameContracts}) {
        if (!store.hasKey(key)) store.setInt(key, 0);
    }
    if (!store.hasKey(keys::GameDailyMission)) store.setString(keys::GameDailyMission, "NotDone");
}

int GameConstants::getDailyChiefs(const engine::PreferenceStore& s) {
    return s.getInt(keys::DailyChiefsKills);
}
void GameConstants::setDailyChiefs(engine::PreferenceStore& s, int inc) {
    addTo(s, keys::DailyChiefsKills, inc);
}
int GameConstants::getDailySoldiers(const engine::PreferenceStore& s) {
    return s.getInt(keys::DailySoldiersKills);
}
void GameConstants::setDailySoldiers(engine::PreferenceStore& s, int inc) {
    addTo(s, keys::DailySoldiersKills, inc);
}
int GameConstants::getDailyRangers(const engine::PreferenceStore& s) {
    return s.getInt(keys::DailyRangersKills);
}
void GameConstants::setDailyRangers(engine::PreferenceStore& s, int inc) {
    addTo(s, keys::DailyRangersKills, inc);
}
int GameConstants::getDailyEnemy(const engine::PreferenceStore& s) {
    return s.getInt(keys::DailyEnemyKills);
}
void GameConstants::setDailyEnemy(engine::PreferenceStore& s, int inc) {
    addTo(s, keys::DailyEnemyKills, inc);
}

void GameConstants::resetDailyPrefs(engine::PreferenceStore& s) {
    setDailySoldiers(s, -getDailySoldiers(s));
    setDailyChiefs(s, -getDailyChiefs(s));
    setDailyRangers(s, -getDailyRangers(s));
    setDailyEnemy(s, -getDailyEnemy(s));
    s.setString(keys::DailyTaskAll, "NotDone");
}

int GameConstants::getGameChiefs(const engine::PreferenceStore& s) {
    return s.getInt(keys::GameChiefsKills);
}
void GameConstants::setGameChiefs(engine::PreferenceStore& s) {
    addTo(s, keys::GameChiefsKills, 1);
}
int GameConstants::getGameSoldiers(const engine::PreferenceStore& s) {
    return s.getInt(keys::GameSoldiersKills);
}
void GameConstants::setGameSoldiers(engine::PreferenceStore& s) {
    addTo(s, keys::GameSoldiersKills, 1);
}
int GameConstants::getGameRangers(const engine::PreferenceStore& s) {
    return s.getInt(keys::GameRangersKills);
}
void GameConstants::setGameRangers(engine::PreferenceStore& s) {
    addTo(s, keys::GameRangersKills, 1);
}
int GameConstants::getGameEnemy(const engine::PreferenceStore& s) {
    return s.getInt(keys::GameEnemyKills);
}
void GameConstants::setGameEnemy(engine::PreferenceStore& s) {
    addTo(s, keys::GameEnemyKills, 1);
}
int GameConstants::getGameContracts(const engine::PreferenceStore& s) {
    return s.getInt(keys::GameContracts);
}
void GameConstants::setGameContracts(engine::PreferenceStore& s) {
    addTo(s, keys::GameContracts, 1);
}

std::string GameConstants::getDailyMission(const engine::PreferenceStore& s) {
    return s.getString(keys::GameDailyMission);
}
void GameConstants::setDailyMission(engine::PreferenceStore& s, std::string_view value) {
    s.setString(keys::GameDailyMission, value);
}

int GameConstants::getTotalCash(const engine::PreferenceStore& s) {
    return s.getInt(keys::TotalCash);
}
int GameConstants::getTotalGold(const engine::PreferenceStore& s) {
    return s.getInt(keys::TotalGold);
}
int GameConstants::getPlayerLevel(const engine::PreferenceStore& s) {
    return s.getInt(keys::CurrLvl);
}

}  // namespace game
