/*
 * Recomputes the zoom state each frame and holds the hit points and the slow-motion routine, which
 * changes the time scale of the whole runtime.
 */
#include "kit/FPSPlayer.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/StateHash.h"
#include "kit/PlayerInput.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponBehavior.h"

namespace kit {

void FPSPlayer::update() {
    const PlayerInput* input = findInput(object());
    const PlayerWeapons* held = weapons();
    const WeaponBehavior* weapon = held ? held->currentWeaponBehavior() : nullptr;
    // Without an input or a current weapon this is false, so losing either ends the zoom.
    zoomed = input && input->zoomHold && inControl() && weapon && !weapon->reloading;
}

void FPSPlayer::applyDamage(float amount) {
    if (dead()) return;
    hitPoints = std::max(0.0f, hitPoints - amount);
}

void FPSPlayer::slowMotion(float seconds) {
    if (runtime().time().timeScale <= 0) return;
    // Otherwise the older routine would restore normal speed early: a 3 s call renewed after 2 s
    // would end after 3 s instead of 5.
    stopRoutines("SlowMotion");
    startRoutine("SlowMotion", slowMotionFor(seconds));
}

PlayerWeapons* FPSPlayer::weapons() const {
    return weaponObj ? weaponObj->getComponent<PlayerWeapons>() : nullptr;
}

engine::Routine FPSPlayer::slowMotionFor(float seconds) {
    runtime().setTimeScale(slowMotionTimeScale);
    // Waits in real time, so the slowed clock does not stretch the effect.
    co_await engine::realtimeSeconds(seconds);
    // Someone else (the pause screen) may have changed the scale meanwhile; leave theirs alone.
    if (runtime().time().timeScale == slowMotionTimeScale) runtime().setTimeScale(1);
}

void FPSPlayer::hashState(engine::StateHash& hash) const {
    hash.add(hitPoints);
}

}  // namespace kit
