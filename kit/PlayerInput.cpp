/*
 * Finds the input record by component type, afresh on each call.
 */
#include "kit/PlayerInput.h"

#include "engine/core/Object.h"

namespace kit {

PlayerInput* findInput(const engine::Object& player) {
    return player.getComponent<PlayerInput>();
}

}  // namespace kit
