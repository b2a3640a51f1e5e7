/*
 * Counts damage down to a single break: with 30 hit points, two hits of 15 reach exactly 0 and
 * break the prop.
 */
#include "kit/BreakableObject.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "kit/Blast.h"

namespace kit {

void BreakableObject::applyDamage(float amount) {
    if (broken) return;
    hitPoints -= amount;
    if (hitPoints <= 0) breakApart();
}

void BreakableObject::breakApart() {
    // Makes applyDamage ignore later hits.
    broken = true;
    removeFromPlay(object());
    auto* source = object().getComponent<engine::AudioSource>();
    if (breakSnd && source && source->isActiveAndEnabled()) source->playOneShot(breakSnd);
}

}  // namespace kit
