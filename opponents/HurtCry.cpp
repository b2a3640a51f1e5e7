/*
 * Compares a character's hit points with the previous frame's and cries out when they have dropped
 * but not run out.
 */
#include "opponents/HurtCry.h"

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "opponents/CharacterDamage.h"

namespace game {

// Going idle when something is missing lets update use the references unchecked.
void HurtCry::start() {
    if (!runtime().state<engine::AudioOutput>().listening() || !damage || !source || !cry) {
        setUpdatesIdle(true);
        return;
    }
    hitPoints_ = damage->hitPoints;
}

void HurtCry::update() {
    const float now = damage->hitPoints;
    if (now < hitPoints_ && now > 0 && source->isActiveAndEnabled()) source->playOneShot(cry);
    hitPoints_ = now;
    if (now <= 0) setUpdatesIdle(true);
}

}  // namespace game
