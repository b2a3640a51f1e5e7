#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "opponents/EnemyRank.h"

namespace game {

class Animal;

// The damage receiver of a game animal: takes the player's hits, alerts every animal, and on
// the lethal hit reports the kill once to the mission controller (score and bonus, a main
// target, a shotgun kill) and to the kill counters of the animal's rank.
class AnimalDamage : public engine::Component {
public:
    float hitPoints = 100;
    EnemyRank rank = EnemyRank::Soldiers;
    int score = 0;  // mission score for the kill
    int bonus = 0;  // bonus cash for the kill
    // The clip the body plays once it is down.
    std::string deathAnim = "death";

    void ApplyDamage(float damage);
    bool dead() const { return dead_; }

    const engine::Methods& methods() const override;

private:
    void die();
    void reportKill();

    bool dead_ = false;
};

}  // namespace game
