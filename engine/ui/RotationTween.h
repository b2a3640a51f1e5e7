#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Spins its object about a local axis while enabled; disabling it stops the spin where it is.
// Runs on real time by default, as menu decorations keep turning while the game is paused.
class RotationTween : public Component {
public:
    Vec3 axis = Vec3::forward();  // local; the screen-facing axis suits widgets
    float degreesPerSecond = 90;
    bool ignoreTimeScale = true;

    void update() override;
};

}  // namespace engine
