#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "kit/Blast.h"

namespace kit {

// A prop that explodes once its hit points run out (a gas can, a crate of explosives): after
// `detonationDelay` seconds a blast, then the prop vanishes. Blasts reaching other explosive
// props set them off in turn.
class ExplosiveObject : public engine::Component {
public:
    float hitPoints = 20;
    float detonationDelay = 0.2f;  // seconds, scaled
    BlastSettings blast;
    bool detonated = false;

    void applyDamage(float amount);
    // Starts the countdown to the blast; later calls do nothing.
    void detonate();

private:
    engine::Routine explodeAfterDelay();
};

}  // namespace kit
