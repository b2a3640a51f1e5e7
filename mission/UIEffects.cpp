/*
 * Show starts a burst and raises its flag; update adds frame time to flagged bursts and stops them
 * after a second. The timer is reset when a burst ends, not when Show is called, so a repeat at
 * 0.6 s still ends at about 1 s.
 */
#include "mission/UIEffects.h"

#include "engine/core/Runtime.h"
#include "engine/render/ParticleSystem.h"

namespace game {

namespace {

constexpr float kBurstSeconds = 1;

// Runs a burst's timer; stops the burst once it has run its second.
void runBurst(engine::Ref<engine::ParticleSystem>& effect, bool& running, float& timer,
              float deltaTime) {
    if (!running) return;
    timer += deltaTime;
    if (timer < kBurstSeconds) return;
    if (effect) effect->stop();
    timer = 0;
    running = false;
}

}  // namespace

const engine::Methods& UIEffects::methods() const {
    static const engine::Methods table{engine::method("Show", &UIEffects::Show)};
    return table;
}

void UIEffects::onEnable() {
    if (CashEffect) CashEffect->stop();
    if (GoldEffect) GoldEffect->stop();
    if (EnergyEffect) EnergyEffect->stop(true);
}

void UIEffects::Show(const std::string& typeOfEffect) {
    if (typeOfEffect == "gold") {
        if (GoldEffect) GoldEffect->play();
        // Raised even without an assigned effect; runBurst then just times out and clears it.
        isGoldEffect = true;
    } else if (typeOfEffect == "cash") {
        if (CashEffect) CashEffect->play();
        isCashEffect = true;
    } else if (typeOfEffect == "energy") {
        // No flag is raised, so runBurst never stops this one.
        if (EnergyEffect) EnergyEffect->play(true);
    }
}

void UIEffects::update() {
    const float deltaTime = runtime().time().deltaTime;
    runBurst(GoldEffect, isGoldEffect, timerGold, deltaTime);
    runBurst(CashEffect, isCashEffect, timerCash, deltaTime);
}

}  // namespace game
