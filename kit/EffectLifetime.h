#pragma once

#include "engine/core/Component.h"

namespace kit {

// Removes its object once `seconds` of scaled time have passed: the tracers and bursts the
// weapon effects leave in the world.
class EffectLifetime : public engine::Component {
public:
    float seconds = 0.1f;

    void update() override;

private:
    float elapsed_ = 0;
};

}  // namespace kit
