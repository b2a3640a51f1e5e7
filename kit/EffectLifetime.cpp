/*
 * Adds up scaled frame time and returns the object to the pool when due.
 */
#include "kit/EffectLifetime.h"

#include "engine/core/Runtime.h"
#include "kit/EffectPool.h"

namespace kit {

void EffectLifetime::update() {
    elapsed_ += runtime().time().deltaTime;
    if (elapsed_ >= seconds) runtime().state<EffectPool>().giveBack(object());
}

}  // namespace kit
