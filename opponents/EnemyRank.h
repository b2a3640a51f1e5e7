#pragma once

#include <array>
#include <string_view>

namespace game {

// Rank of an enemy, given by the level layout; it chooses which kill counters a counting kill
// advances. Commandors have no counter of their own and count only as an enemy.
enum class EnemyRank { Soldiers, Chiefs, Rangers, Commandors };

struct EnemyRankName {
    std::string_view name;
    EnemyRank value;
};

// The ranks by the names the documents and "GPTarget" use.
inline constexpr std::array<EnemyRankName, 4> kEnemyRankNames{{
    {"Soldiers", EnemyRank::Soldiers},
    {"Chiefs", EnemyRank::Chiefs},
    {"Rangers", EnemyRank::Rangers},
    {"Commandors", EnemyRank::Commandors},
}};

constexpr std::string_view rankName(EnemyRank rank) {
    for (const auto& named : kEnemyRankNames) {
        if (named.value == rank) return named.name;
    }
    return {};
}

}  // namespace game
