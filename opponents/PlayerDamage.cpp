/*
 * Damage lowers the clamped health, redraws the bar and raises getAttack, a flag that update turns
 * into the overlay's fade each frame and that _delay drops two seconds later. Health below 1 is
 * reported as a death to the controller that start looked up.
 */
#include "opponents/PlayerDamage.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "mission/GamePlayController.h"

namespace game {

namespace {
constexpr float kMaxHealth = 100;
}  // namespace

void PlayerDamage::start() {
    GC = GamePlayController::find(runtime());
    showHealth(PlayerHealth / kMaxHealth);
}

void PlayerDamage::Damage(float dmg) {
    PlayerHealth = std::clamp(PlayerHealth - dmg, 0.0f, kMaxHealth);
    // A further hit while the flag is up does not restart the delay, so the overlay starts fading
    // two seconds after the first hit.
    if (!getAttack) {
        getAttack = true;
        startRoutine("_delay", _delay());
    }
    showHealth(PlayerHealth / kMaxHealth);
    // Under one point counts as dead: 0.5 left draws an empty bar, not a sliver.
    if (PlayerHealth >= 1) return;
    showHealth(0);
    if (deathReported_) return;
    deathReported_ = true;
    if (GC) GC->PlayerDead();
}

engine::Routine PlayerDamage::_delay() {
    co_await engine::seconds(2);
    getAttack = false;
}

void PlayerDamage::update() {
    if (bloodEffect) bloodEffect->crossFadeAlpha(getAttack ? 1.0f : 0.0f, 0.2f, true);
}

void PlayerDamage::showHealth(float fill) {
    if (HealthBar) HealthBar->setFillAmount(fill);
}

const engine::Methods& PlayerDamage::methods() const {
    static const engine::Methods table{engine::method("Damage", &PlayerDamage::Damage)};
    return table;
}

}  // namespace game
