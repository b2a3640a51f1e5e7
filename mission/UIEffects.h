#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// Short particle bursts over the menu when cash, gold or energy change hands. The cash and gold
// bursts stop themselves after a second; the energy burst runs until the effect ends.
class UIEffects : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> CashEffect;
    engine::Ref<engine::ParticleSystem> GoldEffect;
    engine::Ref<engine::ParticleSystem> EnergyEffect;
    bool isGoldEffect = false;
    bool isCashEffect = false;
    float timerCash = 0;  // seconds the cash burst has run
    float timerGold = 0;

    void onEnable() override;
    void update() override;
    // "gold", "cash" or "energy"; the mission selection calls it with "energy".
    void Show(const std::string& typeOfEffect);
    const engine::Methods& methods() const override;
};

}  // namespace game
