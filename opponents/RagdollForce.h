#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// On a dead-body template: throws its bodies along the killing hit on their first frame.
class RagdollForce : public engine::Component {
public:
    engine::Vec3 direction;
    float forceMultiplier = 0;

    void start() override;
};

}  // namespace game
