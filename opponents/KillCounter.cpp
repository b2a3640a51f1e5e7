/*
 * Records a kill in the preference store: the counters of the victim's rank move first, if it has
 * any, then the enemy counters shared by the ranks, in each case a game counter and a daily one.
 */
#include "opponents/KillCounter.h"

#include "profile/GameConstants.h"

namespace game {

namespace {
void countRank(engine::PreferenceStore& store, EnemyRank rank) {
    switch (rank) {
        case EnemyRank::Soldiers:
            GameConstants::setGameSoldiers(store);
            GameConstants::setDailySoldiers(store, 1);
            return;
        case EnemyRank::Chiefs:
            GameConstants::setGameChiefs(store);
            GameConstants::setDailyChiefs(store, 1);
            return;
        case EnemyRank::Rangers:
            GameConstants::setGameRangers(store);
            GameConstants::setDailyRangers(store, 1);
            return;
        // A kill of this rank shows up only in the shared enemy counters.
        case EnemyRank::Commandors:
            return;
    }
}
}  // namespace

void countKill(engine::PreferenceStore& store, EnemyRank rank) {
    countRank(store, rank);
    GameConstants::setGameEnemy(store);
    GameConstants::setDailyEnemy(store, 1);
}

}  // namespace game
