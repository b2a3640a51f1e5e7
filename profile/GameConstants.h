#pragma once

#include <string>
#include <string_view>

namespace engine {
class PreferenceStore;
}

namespace game {

// Accessors of the kill, contract and daily-mission counters. Constructing one only writes the
// counters' defaults; every other operation goes straight to the store and keeps no state.
// Getters read with the store's own default (0 or ""), never one of their own.
class GameConstants {
public:
    // A won daily mission's cool-down before the next may be played.
    static constexpr float kDailyCooldownSeconds = 86400;

    explicit GameConstants(engine::PreferenceStore& store);

    static int getDailyChiefs(const engine::PreferenceStore& store);
    static void setDailyChiefs(engine::PreferenceStore& store, int inc);
    static int getDailySoldiers(const engine::PreferenceStore& store);
    static void setDailySoldiers(engine::PreferenceStore& store, int inc);
    static int getDailyRangers(const engine::PreferenceStore& store);
    static void setDailyRangers(engine::PreferenceStore& store, int inc);
    static int getDailyEnemy(const engine::PreferenceStore& store);
    static void setDailyEnemy(engine::PreferenceStore& store, int inc);
    // Brings every daily counter back to exactly 0 and marks the day's tasks "NotDone".
    static void resetDailyPrefs(engine::PreferenceStore& store);

    static int getGameChiefs(const engine::PreferenceStore& store);
    static void setGameChiefs(engine::PreferenceStore& store);
    static int getGameSoldiers(const engine::PreferenceStore& store);
    static void setGameSoldiers(engine::PreferenceStore& store);
    static int getGameRangers(const engine::PreferenceStore& store);
    static void setGameRangers(engine::PreferenceStore& store);
    static int getGameEnemy(const engine::PreferenceStore& store);
    static void setGameEnemy(engine::PreferenceStore& store);
    static int getGameContracts(const engine::PreferenceStore& store);
    static void setGameContracts(engine::PreferenceStore& store);

    static std::string getDailyMission(const engine::PreferenceStore& store);
    static void setDailyMission(engine::PreferenceStore& store, std::string_view value);

    static int getTotalCash(const engine::PreferenceStore& store);
    static int getTotalGold(const engine::PreferenceStore& store);
    static int getPlayerLevel(const engine::PreferenceStore& store);
};

}  // namespace game
