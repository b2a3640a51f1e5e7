/*
 * Adds a small turn each frame, multiplied on the right of the local rotation so that the axis is
 * the object's own and not its parent's.
 */
#include "engine/ui/RotationTween.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

void RotationTween::update() {
    const Time& clock = runtime().time();
    const float dt = ignoreTimeScale ? clock.unscaledDeltaTime : clock.deltaTime;
    Transform& placement = transform();
    placement.setLocalRotation(placement.localRotation() *
                               Quat::angleAxis(degreesPerSecond * dt, axis));
}

}  // namespace engine
