/*
 * Runs from damage through a delayed routine to the blast and the prop's removal.
 */
#include "kit/ExplosiveObject.h"

#include "engine/core/Runtime.h"

namespace kit {

void ExplosiveObject::applyDamage(float amount) {
    if (detonated) return;
    hitPoints -= amount;
    if (hitPoints <= 0) detonate();
}

void ExplosiveObject::detonate() {
    if (detonated) return;
    // Set before the delay, so hits during the countdown cannot start a second blast.
    detonated = true;
    startRoutine("Detonate", explodeAfterDelay());
}

engine::Routine ExplosiveObject::explodeAfterDelay() {
    co_await engine::seconds(detonationDelay);
    // Passing itself as source spares its own colliders.
    detonateBlast(runtime(), transform().position(), blast, &object());
    removeFromPlay(object());
}

}  // namespace kit
