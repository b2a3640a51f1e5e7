#pragma once

#include "opponents/EnemyRank.h"

namespace engine {
class PreferenceStore;
}

namespace game {

// Advances the lifetime and daily kill counters for one counting kill of an enemy of `rank`:
// the counters of its rank (if it has them) and the all-ranks enemy counters.
void countKill(engine::PreferenceStore& store, EnemyRank rank);

}  // namespace game
