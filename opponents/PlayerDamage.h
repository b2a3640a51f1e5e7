#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
}

namespace game {

class GamePlayController;

// The player's health in a hunting mission, with its fill bar and the blood overlay of a hit.
// Reports the death to the mission controller once.
class PlayerDamage : public engine::Component {
public:
    engine::Ref<GamePlayController> GC;
    float PlayerHealth = 100;
    engine::Ref<engine::Image> HealthBar;
    engine::Ref<engine::Image> bloodEffect;

    void start() override;
    void update() override;
    // Lowers the health by `dmg` (a negative amount heals), kept within 0 to 100.
    void Damage(float dmg);
    bool attacked() const { return getAttack; }

    const engine::Methods& methods() const override;

private:
    engine::Routine _delay();
    void showHealth(float fill);

    bool getAttack = false;
    bool deathReported_ = false;
};

}  // namespace game
