/*
 * When started, gives the rigid bodies found under its object one common velocity, direction times
 * forceMultiplier.
 */
#include "opponents/RagdollForce.h"

#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void RagdollForce::start() {
    for (auto* body : object().getComponentsInChildren<engine::Rigidbody>()) {
        body->setVelocity(direction * forceMultiplier);
    }
}

}  // namespace game
