#pragma once

#include "engine/core/Component.h"

namespace kit {

// Ends the tracers and bursts the weapon effects leave in the world once `seconds` of scaled
// time have passed: the object is switched off and handed back to the EffectPool.
class EffectLifetime : public engine::Component {
public:
    float seconds = 0.1f;

    // Starts the lifetime over, for `length` seconds.
    void restart(float length) {
        seconds = length;
        elapsed_ = 0;
    }
    void update() override;

private:
    float elapsed_ = 0;
};

}  // namespace kit
