#include "kit/EffectLifetime.h"

#include "engine/core/Runtime.h"

namespace kit {

void EffectLifetime::update() {
    elapsed_ += runtime().time().deltaTime;
    if (elapsed_ >= seconds && !object().markedForDestruction()) runtime().destroy(object());
}

}  // namespace kit
