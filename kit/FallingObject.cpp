/*
 * Subtracts damage from hitPoints until none are left, then hands the object over to physics. The
 * fallen flag makes that happen once, and later damage is ignored.
 */
#include "kit/FallingObject.h"

#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"

namespace kit {

void FallingObject::applyDamage(float amount) {
    if (fallen) return;
    hitPoints -= amount;
    if (hitPoints <= 0) fall();
}

void FallingObject::fall() {
    fallen = true;
    auto* body = object().getComponent<engine::Rigidbody>();
    if (!body) body = &object().addComponent<engine::Rigidbody>(mass);
    body->setIsKinematic(false);
    body->setUseGravity(true);
}

}  // namespace kit
